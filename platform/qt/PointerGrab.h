#pragma once

// The pointer and keyboard grab of a full-screen form. Qt's grab calls fail
// until the window is mapped, so they are retried every few milliseconds until
// both succeed (or a few seconds have passed: another client may hold the grab).

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace glimmer::qt {

class PointerGrab {
  public:
    PointerGrab();
    ~PointerGrab();
    PointerGrab(const PointerGrab&) = delete;
    PointerGrab& operator=(const PointerGrab&) = delete;

    void Start(QWidget& window);
    void Stop();
    // The form whose grab is wanted, or null.
    QWidget* Target() const { return target_; }
    bool Held() const { return mouse_ && keyboard_; }

    // Lets go of the grab while a dialog needs the input; Resume takes it again.
    void Suspend();
    void Resume();

  private:
    void TryGrab();
    void Release();

    QPointer<QWidget> target_;
    QTimer retry_;
    bool mouse_ = false;
    bool keyboard_ = false;
    int attemptsLeft_ = 0;
};

} // namespace glimmer::qt
