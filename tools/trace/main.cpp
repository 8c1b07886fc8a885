// glimmerbox-trace MOVIE.swf [--frames N]
//
// Plays a movie headless on the virtual clock for N frames (default 10; frame
// 1 is the state after the first frame's tags and scripts have run) and
// prints every line its scripts trace, one per line. A movie that cannot be
// read gives a message on standard error and exit status 1; wrong arguments
// give status 2.

#include "tools/trace/TraceTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return glimmer::runTraceTool(argc, argv, std::cout, std::cerr);
}
