/*
 * Runs a movie for a set number of frames and passes on the lines its scripts trace. runTraceTool
 * joins the parts: parseTraceOptions fills the options, traceMovie plays the movie and hands each
 * line to a sink, and the outcome becomes the exit status. Since the sink is a callback,
 * traceMovie can also be used without a stream.
 */
#include "tools/trace/TraceTool.h"

#include "swf/player/Player.h"

#include <charconv>
#include <ostream>

namespace glimmer {

namespace {

constexpr const char* kUsage = "usage: glimmerbox-trace MOVIE.swf [--frames N]";

// Rejects trailing characters as well as counts below 1, so "5" passes but "5a" and "0" don't.
bool parseCount(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

} // namespace

bool parseTraceOptions(int argc, const char* const* argv, TraceOptions& out, std::string& error) {
    TraceOptions options;
    bool haveMovie = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--frames") {
            // The bounds test comes first, so argv[i + 1] is read only when a value is there.
            if (i + 1 >= argc || !parseCount(argv[i + 1], options.frames)) {
                error = std::string("--frames needs a count of 1 or more; ") + kUsage;
                return false;
            }
            // Steps over the count, which would otherwise be taken for the movie's path on the
            // next turn.
            ++i;
        } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            error = "unknown option '" + std::string(arg) + "'; " + kUsage;
            return false;
        } else if (!haveMovie) {
            options.movie = arg;
            haveMovie = true;
        } else {
            error = "unexpected argument '" + std::string(arg) + "'; " + kUsage;
            return false;
        }
    }
    if (!haveMovie) {
        error = kUsage;
        return false;
    }
    // Reached when all arguments were accepted; on failure the caller's options keep their old
    // values.
    out = std::move(options);
    return true;
}

bool traceMovie(const TraceOptions& options, const std::function<void(std::string_view)>& sink,
                std::string& error) {
    swf::Player player;
    player.setTraceSink(sink); // before loading, so the first frame is heard
    player.setAutoStart(true);
    player.setLoop(true);
    player.setEndOnQuit(true); // as the standalone reference player does
    // By path, so the movie's folder is where its companion files are found.
    if (!player.load(options.movie)) {
        error = player.error();
        return false;
    }
    // Starts at 2 because loading has already run frame 1: for 10 frames runFrame is called 9
    // times, for 1 not at all.
    for (int frame = 2; frame <= options.frames; ++frame)
        player.runFrame();
    return true;
}

int runTraceTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    TraceOptions options;
    std::string error;
    if (!parseTraceOptions(argc, argv, options, error)) {
        err << "glimmerbox-trace: " << error << "\n";
        return 2;
    }
    // The lambda holds `out` by reference, and both it and the player last no longer than this
    // call.
    const bool played = traceMovie(
        options, [&](std::string_view line) { out << line << '\n'; }, error);
    // Flushed before any complaint is written, so traced lines come out ahead of the error when
    // both streams go to the same place.
    out.flush();
    if (!played) {
        err << "glimmerbox-trace: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace glimmer
