/*
 * Starts a push button at the origin, 75 wide and 25 high.
 */
#include "platform/Button.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
}
