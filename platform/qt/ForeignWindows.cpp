/*
 * Runs Xlib calls on windows by id, over the display connection that Qt itself uses. Calls that
 * act on a window go through WithExistingWindow, which checks that it is there and traps X errors
 * meanwhile, so a window that vanishes midway gives a failure instead of ending the process.
 * Events asked for by the two watch calls come back through nativeEventFilter, which passes them
 * to the callbacks. Rectangles and sizes are reported in model units, whereas PutImageOnWindow
 * works in image pixels.
 */
#include "platform/qt/ForeignWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

// Xlib's macros clash with Qt's names: include it after Qt.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace glimmer::qt {

namespace {

// Qt's own connection is needed, because the X server sends events to the client that selected
// them and the filter sees only what Qt receives.
Display* QtDisplay() {
    if (!OnX11()) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

// Turns X errors of the calls made while it lives into a flag instead of Xlib's
// default of ending the process.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : display_(display) {
        // Flushes out errors of earlier requests first, so they go to the previous handler and are
        // not counted here.
        XSync(display_, False);
        failed = false;
        previous_ = XSetErrorHandler(&ErrorTrap::Record);
    }
    ~ErrorTrap() {
        // X errors arrive some time after the request; without this wait a late one would reach
        // the restored handler.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool Failed() {
        // Waits until the server has handled the calls so far; before that, a clear flag proves
        // nothing.
        XSync(display_, False);
        return failed;
    }

  private:
    static int Record(Display*, XErrorEvent*) {
        failed = true;
        return 0;
    }

    // Static because an X error handler is a plain function with no user data. All traps share it
    // and a new one clears it, so traps must not be nested.
    static inline bool failed = false;
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// Runs use(display, attributes, trap) on a window that exists, with X errors
// trapped; false without an X display, for window 0, or when the window is gone.
template <class Use> bool WithExistingWindow(unsigned long window, Use use) {
    Display* display = QtDisplay();
    if (display == nullptr || window == 0) {
        return false;
    }
    ErrorTrap trap(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || trap.Failed()) {
        return false;
    }
    return use(display, attributes, trap);
}

qreal DevicePixelRatio() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
}

LONG ToModelUnits(int pixels) {
    // Rounds to the nearest unit: 101 pixels at ratio 1.5 are 67.
    return static_cast<LONG>(qRound(pixels / DevicePixelRatio()));
}

} // namespace

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

unsigned long X11RootWindow() {
    Display* display = QtDisplay();
    return display != nullptr ? DefaultRootWindow(display) : 0;
}

bool ForeignWindowRect(unsigned long window, TRect& rect) {
    return WithExistingWindow(
        window, [&](Display* display, const XWindowAttributes& attributes, ErrorTrap& trap) {
            int x = 0;
            int y = 0;
            Window child = 0;
            // The window's origin is translated to the root, as the position in its attributes is
            // relative to its parent.
            if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child) ||
                trap.Failed()) {
                return false;
            }
            // Edges are converted, not the width, so windows that touch still touch after
            // rounding. At ratio 2, x 1 with width 3 gives edges 1 and 2.
            rect = Rect(ToModelUnits(x), ToModelUnits(y), ToModelUnits(x + attributes.width),
                        ToModelUnits(y + attributes.height));
            return true;
        });
}

bool ShowForeignWindow(unsigned long window, int command) {
    return WithExistingWindow(window,
                              [&](Display* display, const XWindowAttributes&, ErrorTrap& trap) {
                                  if (command == 0) {
                                      XUnmapWindow(display, window);
                                  } else {
                                      XMapWindow(display, window);
                                  }
                                  return !trap.Failed();
                              });
}

bool WatchForeignWindow(unsigned long window) {
    return WithExistingWindow(
        window, [&](Display* display, const XWindowAttributes& attributes, ErrorTrap& trap) {
            // The mask is per client: keep what Qt itself asked for on this window.
            XSelectInput(display, window, attributes.your_event_mask | StructureNotifyMask);
            return !trap.Failed();
        });
}

bool WatchExposures(unsigned long window) {
    return WithExistingWindow(
        window, [&](Display* display, const XWindowAttributes& attributes, ErrorTrap& trap) {
            // XSelectInput replaces this client's whole mask. As both watch calls start from the
            // present mask, they can be made in either order without losing each other's events.
            XSelectInput(display, window,
                         attributes.your_event_mask | StructureNotifyMask | ExposureMask);
            return !trap.Failed();
        });
}

bool PutImageOnWindow(unsigned long window, const QImage& image, const QRect& part) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) {
        return false;
    }
    return WithExistingWindow(
        window, [&](Display* display, const XWindowAttributes& attributes, ErrorTrap& trap) {
            // RGB32 is the server's own layout only on the usual 24-bit true-colour visual.
            const Visual* visual = attributes.visual;
            if (attributes.depth != 24 || visual == nullptr || visual->red_mask != 0xFF0000 ||
                visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
                ImageByteOrder(display) != LSBFirst) {
                return false;
            }
            XImage picture{};
            picture.width = image.width();
            picture.height = image.height();
            picture.format = ZPixmap;
            // Borrows the QImage's pixels, which XPutImage only reads. The XImage lives on the
            // stack and must not go to XDestroyImage, which would free them.
            picture.data = const_cast<char*>(reinterpret_cast<const char*>(image.constBits()));
            picture.byte_order = LSBFirst;
            picture.bitmap_unit = 32;
            picture.bitmap_bit_order = LSBFirst;
            picture.bitmap_pad = 32;
            picture.depth = 24;
            picture.bytes_per_line = static_cast<int>(image.bytesPerLine());
            picture.bits_per_pixel = 32;
            picture.red_mask = visual->red_mask;
            picture.green_mask = visual->green_mask;
            picture.blue_mask = visual->blue_mask;
            // Comes after the fields are set: it checks them and picks the matching access
            // functions.
            if (XInitImage(&picture) == 0) {
                return false;
            }
            // A null `part` means the whole image; otherwise it is cut to the image, so 100x100 at
            // (10, 10) of a 50x50 image leaves 40x40.
            const QRect put = part.isNull() ? image.rect() : part.intersected(image.rect());
            XPutImage(display, window, DefaultGC(display, DefaultScreen(display)), &picture,
                      put.x(), put.y(), put.x(), put.y(), static_cast<unsigned>(put.width()),
                      static_cast<unsigned>(put.height()));
            return !trap.Failed();
        });
}

void ClearForeignWindow(unsigned long window) {
    WithExistingWindow(window, [&](Display* display, const XWindowAttributes&, ErrorTrap& trap) {
        // Zero width and height reach to the window's right and bottom edges. False asks for no
        // Expose events, so the clearing does not itself call for a repaint.
        XClearArea(display, window, 0, 0, 0, 0, False);
        return !trap.Failed();
    });
}

bool ForeignWindowEvents::nativeEventFilter(const QByteArray& eventType, void* message,
                                            qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client with SendEvent; it is masked off so they are
    // handled alike.
    switch (event->response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        // The two ids differ when the event was reported to a parent about its child; only a
        // window's own report counts.
        if (OnResized && configure->event == configure->window) {
            OnResized(configure->window,
                      QSize(ToModelUnits(configure->width), ToModelUnits(configure->height)));
        }
        break;
    }
    case XCB_EXPOSE: {
        const auto* expose = static_cast<const xcb_expose_event_t*>(message);
        // `count` tells how many Expose events are still to follow in the series.
        if (OnExposed && expose->count == 0) {
            OnExposed(expose->window);
        }
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (OnDestroyed && destroy->event == destroy->window) {
            OnDestroyed(destroy->window);
        }
        break;
    }
    default:
        break;
    }
    // False lets Qt handle the event as well.
    return false;
}

} // namespace glimmer::qt
