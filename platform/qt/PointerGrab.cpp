/*
 * Holds a form's mouse and keyboard grab as two flags that are gained separately over repeated
 * tries. Start and Resume refill the attempt budget and try at once; TryGrab then keeps the timer
 * running or stops it. Stop forgets the target, while Suspend keeps it so that Resume knows what
 * to grab again.
 */
#include "platform/qt/PointerGrab.h"

#include <QWindow>

namespace glimmer::qt {

namespace {
constexpr int kRetryMs = 5;
constexpr int kAttempts = 2000; // ten seconds
} // namespace

PointerGrab::PointerGrab() {
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] { TryGrab(); });
}

PointerGrab::~PointerGrab() {
    Stop();
}

void PointerGrab::Start(QWidget& window) {
    // Release works through target_, so the old window must let go before the new one is stored.
    if (target_ != &window) {
        Stop();
    }
    target_ = &window;
    attemptsLeft_ = kAttempts;
    TryGrab();
}

void PointerGrab::Stop() {
    Release();
    target_ = nullptr;
}

void PointerGrab::Suspend() {
    Release();
}

void PointerGrab::Resume() {
    if (target_ != nullptr) {
        attemptsLeft_ = kAttempts;
        TryGrab();
    }
}

void PointerGrab::TryGrab() {
    QWindow* window = target_ != nullptr ? target_->windowHandle() : nullptr;
    if (window != nullptr && window->isExposed()) {
        // A half already gained is not requested again while the other is still being retried.
        mouse_ = mouse_ || window->setMouseGrabEnabled(true);
        keyboard_ = keyboard_ || window->setKeyboardGrabEnabled(true);
    }
    if (Held() || target_ == nullptr || --attemptsLeft_ <= 0) {
        retry_.stop();
    } else if (!retry_.isActive()) {
        retry_.start();
    }
}

void PointerGrab::Release() {
    retry_.stop();
    QWindow* window = target_ != nullptr ? target_->windowHandle() : nullptr;
    if (window != nullptr) {
        if (mouse_) {
            window->setMouseGrabEnabled(false);
        }
        if (keyboard_) {
            window->setKeyboardGrabEnabled(false);
        }
    }
    mouse_ = false;
    keyboard_ = false;
}

} // namespace glimmer::qt
