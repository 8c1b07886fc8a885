/*
 * Talks to the X server over a connection of its own, so tests can see and disturb windows the way
 * a separate program would. The constructor opens the connection and the destructor closes it; the
 * other calls need it to be open, so Connected() has to be checked first. Calls that change
 * something end with XSync, which waits until the server has processed them, so the caller can
 * look at the effect at once.
 */
#include "XClient.h"

#include <X11/Xlib.h>

namespace glimmer::qt::test {

// A null name selects the display from the DISPLAY variable; the result is null if no server
// answers.
XClient::XClient() : display_(XOpenDisplay(nullptr)) {}

XClient::~XClient() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

unsigned long XClient::Root() const {
    return DefaultRootWindow(display_);
}

QRect XClient::ScreenRect() const {
    return QRect(0, 0, DisplayWidth(display_, 0), DisplayHeight(display_, 0));
}

// Each query that fails leaves its defaults in place: no parent, an empty rectangle, not viewable.
XClient::Placement XClient::PlacementOf(unsigned long window) const {
    Placement placement;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0) {
        placement.parent = parent;
    }
    // Xlib allocates the list of children even though only the parent is wanted here, and the
    // caller has to free it.
    if (children != nullptr) {
        XFree(children);
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) != 0) {
        placement.rect = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        placement.viewable = attributes.map_state == IsViewable;
    }
    return placement;
}

// Success means no other client held the pointer. The grab is dropped at once, and XSync makes
// sure the server has released it before the caller goes on.
bool XClient::CanGrabPointer() const {
    const int result = XGrabPointer(display_, Root(), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) {
        XUngrabPointer(display_, CurrentTime);
    }
    XSync(display_, False);
    return result == GrabSuccess;
}

bool XClient::CanGrabKeyboard() const {
    const int result =
        XGrabKeyboard(display_, Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) {
        XUngrabKeyboard(display_, CurrentTime);
    }
    XSync(display_, False);
    return result == GrabSuccess;
}

void XClient::WarpPointer(int x, int y) const {
    // With no source window the move is unconditional, and x and y count from the root window's
    // corner.
    XWarpPointer(display_, None, Root(), 0, 0, 0, 0, x, y);
    XSync(display_, False);
}

unsigned long XClient::CreateWindow(const QRect& rect) const {
    const Window window = XCreateSimpleWindow(display_, Root(), rect.x(), rect.y(),
                                              static_cast<unsigned>(rect.width()),
                                              static_cast<unsigned>(rect.height()), 0, 0, 0xFFFFFF);
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
}

void XClient::ResizeWindow(unsigned long window, int width, int height) const {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

void XClient::DestroyWindow(unsigned long window) const {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

} // namespace glimmer::qt::test
