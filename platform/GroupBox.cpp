/*
 * Sets up a new group box's starting size of 185 by 105.
 */
#include "platform/GroupBox.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 105);
}
