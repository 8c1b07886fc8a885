#pragma once

// Another X11 client, as the tests need one: it looks at windows from outside,
// tries to grab, moves the pointer and plays the foreign parent window.
// (Kept apart from the model's headers: Xlib's names clash with them.)

#include <QRect>

struct _XDisplay;

namespace glimmer::qt::test {

class XClient {
  public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return display_ != nullptr; }
    unsigned long Root() const;
    QRect ScreenRect() const;

    struct Placement {
        unsigned long parent = 0;
        QRect rect; // in the parent
        bool viewable = false;
    };
    Placement PlacementOf(unsigned long window) const;

    // Whether this client could take the grab now (and lets it go at once).
    bool CanGrabPointer() const;
    bool CanGrabKeyboard() const;
    void WarpPointer(int x, int y) const;

    unsigned long CreateWindow(const QRect& rect) const;
    void ResizeWindow(unsigned long window, int width, int height) const;
    void DestroyWindow(unsigned long window) const;

  private:
    _XDisplay* display_;
};

} // namespace glimmer::qt::test
