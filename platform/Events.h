/*
 * Defines the flags, enumerations and std::function types that carry events from controls to their
 * handlers, and a helper that binds member functions. Reference parameters let a handler pass its
 * answer back to the caller.
 */
#pragma once

// Event signatures and the small enumerations the events carry.

#include "platform/WinTypes.h"

#include <functional>

class TObject;

// Each flag is a separate bit, so states combine by OR: ssShift | ssLeft is 9.
enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// Binds a member function as a handler: OnClick = Handler(this, &TConfigForm::OK_ButtonClick).
template <class Owner, class... Args> auto Handler(Owner* owner, void (Owner::*method)(Args...)) {
    // The owner is captured as a raw pointer, so it must outlive every call of the handler.
    return [owner, method](Args... args) { (owner->*method)(args...); };
}
