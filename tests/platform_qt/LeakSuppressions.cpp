// In sanitizer builds: fontconfig, Xlib/xcb and Qt's own platform code keep caches
// for the whole process, which LeakSanitizer would report at exit. Allocations
// made by our code stay checked (their stacks start in it).

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libglib-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6Core.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libQt6XcbQpa.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n";
}
