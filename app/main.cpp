// The glimmerbox program: the entry point on the Qt backend.

#include "app/EntryPoint.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv) {
    // Qt takes its own options out of argv; the command line is kept as given.
    SetCommandLine(argc, argv);
    glimmer::QtBackend backend(argc, argv);
    glimmer::ApplicationScope application(backend);
    return GlimmerboxMain();
}
