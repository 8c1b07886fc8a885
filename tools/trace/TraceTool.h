#pragma once
// glimmerbox-trace: plays a movie headless on the virtual clock and prints
// every line its scripts trace.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace glimmer {

struct TraceOptions {
    std::string movie;
    int frames = 10; // frame 1 is the movie's first frame, entered by loading
};

// False with a one-line reason when the arguments are wrong.
bool parseTraceOptions(int argc, const char* const* argv, TraceOptions& out, std::string& error);

// Plays the movie for options.frames frames, each traced line to `sink`.
// False with the player's one-line reason when the movie cannot be read.
bool traceMovie(const TraceOptions& options, const std::function<void(std::string_view)>& sink,
                std::string& error);

// The whole tool: lines to `out`, one each; complaints to `err`. Returns the
// exit status: 0, 1 when the movie cannot be read, 2 for wrong arguments.
int runTraceTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace glimmer
