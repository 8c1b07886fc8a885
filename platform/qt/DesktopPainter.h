#pragma once

// Draws a form on the desktop's own window, as screen hacks run with -root do.
// The form's widget never becomes a window: after each change it is rendered
// into an image that is put on the root window, and put there again when the
// server exposes the root. With no window of ours on the screen, every key and
// click stays the desktop's; at the end the root gets its background back.

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace glimmer::qt {

class DesktopPainter {
  public:
    DesktopPainter();
    ~DesktopPainter();
    DesktopPainter(const DesktopPainter&) = delete;
    DesktopPainter& operator=(const DesktopPainter&) = delete;

    // `form` is drawn on `desktop` from now on.
    void Start(QWidget& form, unsigned long desktop);
    void Stop(const QWidget& form);
    bool Draws(const QWidget& form) const { return form_ == &form; }
    // Draws again once the events at hand are handled; calls in between
    // merge. With `part` (form coordinates), only that part needs drawing.
    void Schedule();
    void Schedule(const QRect& part);
    // The server erased part of `window`.
    void Exposed(unsigned long window);

  private:
    void Draw();

    QPointer<QWidget> form_;
    unsigned long desktop_ = 0;
    QTimer pending_;
    QImage image_;
    bool whole_ = true; // all of the form is due, not just `due_`
    QRegion due_;
};

} // namespace glimmer::qt
