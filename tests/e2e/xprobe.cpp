// Small X11 helper for the end-to-end tests.
//   xprobe host W H     maps a plain top-level window, prints its id, and lives
//                       until the window is destroyed or the connection is killed
//   xprobe cursor-blank exit 0 when the pointer's current cursor image is fully
//                       transparent (a hidden cursor), 1 when it shows pixels
//   xprobe mean-colour  prints the screen's mean red, green and blue (0 to 1);
//                       one request, so it keeps up with a slideshow on a busy machine
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Host(Display* display, int width, int height) {
    Window root = DefaultRootWindow(display);
    Window window = XCreateSimpleWindow(display, root, 40, 40, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, 0, 0x336699);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            std::printf("%lu\n", window);
            std::fflush(stdout);
        }
        if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
            return 0;
        }
    }
}

int CursorBlank(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "xprobe: no XFIXES extension\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "xprobe: no cursor image\n");
        return 2;
    }
    bool blank = true;
    const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
    for (unsigned long i = 0; i < count; ++i) {
        if ((image->pixels[i] >> 24) != 0) {
            blank = false;
            break;
        }
    }
    XFree(image);
    return blank ? 0 : 1;
}

// A channel's share of its full value; TrueColor masks are contiguous runs of bits.
double Channel(unsigned long pixel, unsigned long mask) {
    return mask == 0 ? 0.0 : static_cast<double>(pixel & mask) / static_cast<double>(mask);
}

int MeanColour(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "xprobe: cannot read the screen\n");
        return 2;
    }
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            red += Channel(pixel, image->red_mask);
            green += Channel(pixel, image->green_mask);
            blue += Channel(pixel, image->blue_mask);
        }
    }
    const double count = static_cast<double>(image->width) * image->height;
    XDestroyImage(image);
    std::printf("%f %f %f\n", red / count, green / count, blue / count);
    return 0;
}

// Runs the command the arguments name on an open display.
int RunCommand(Display* display, int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "host") == 0) {
        return Host(display, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (argc == 2 && std::strcmp(argv[1], "cursor-blank") == 0) {
        return CursorBlank(display);
    }
    if (argc == 2 && std::strcmp(argv[1], "mean-colour") == 0) {
        return MeanColour(display);
    }
    std::fprintf(stderr, "usage: xprobe host W H | xprobe cursor-blank | xprobe mean-colour\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xprobe: cannot open display\n");
        return 2;
    }
    // Closed on every way out, so the sanitizer runs see no leak.
    const int status = RunCommand(display, argc, argv);
    XCloseDisplay(display);
    return status;
}
