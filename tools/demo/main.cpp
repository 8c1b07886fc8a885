// glimmerbox-demo OUTDIR
//
// Writes the demo movies (01-gradients.swf, 02-morphs.swf, 03-bitmaps.swf,
// 04-scripts.swf, 05-text.swf) into OUTDIR, creating it when missing.

#include "tools/demo/DemoMovies.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: glimmerbox-demo OUTDIR\n";
        return 2;
    }
    std::string error;
    if (!glimmer::demo::writeDemoMovies(argv[1], error)) {
        std::cerr << "glimmerbox-demo: " << error << "\n";
        return 1;
    }
    return 0;
}
