/*
 * Turns the render tool's arguments into a RenderOptions. One pass takes words starting with "--"
 * as options with a value each and the rest as movie, then output, so the two kinds may be mixed
 * in any order. Values are stored in a local copy that reaches the caller once everything has been
 * accepted.
 */
#include "tools/render/RenderOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace glimmer {

namespace {

constexpr const char* kUsage = "usage: glimmerbox-render MOVIE.swf OUT.png [--frames N] [--ms T] "
                               "[--quality low|medium|high] [--size WxH]";

// The whole text must be consumed: "12" passes, while "12x", "+12" and an empty string fail.
template <class T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseQuality(std::string_view text, swf::Quality& quality) {
    if (text == "low")
        quality = swf::Quality::Low;
    else if (text == "medium")
        quality = swf::Quality::Medium;
    else if (text == "high")
        quality = swf::Quality::High;
    else
        return false;
    return true;
}

bool parseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    // Splits at the first 'x': "640x480" gives 640 and 480, while "1x2x3" fails because "2x3" is
    // no number. The bounds keep each side within 1 to 16384.
    return x != std::string_view::npos && parseNumber(text.substr(0, x), width) &&
           parseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 &&
           height <= 16384;
}

} // namespace

bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& out, std::string& error) {
    RenderOptions options;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A bare "--" or a single-dash word counts as a file name.
        const bool isOption = arg.size() > 2 && arg.substr(0, 2) == "--";
        if (!isOption) {
            if (positional == 0)
                options.movie = arg;
            else if (positional == 1)
                options.output = arg;
            else {
                error = "unexpected argument '" + std::string(arg) + "'; " + kUsage;
                return false;
            }
            ++positional;
            continue;
        }
        // Checked before the option's name, so an unknown option in last place is reported as
        // lacking a value.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value; " + kUsage;
            return false;
        }
        // Taken as it stands, even if it looks like an option: "--frames --ms" complains of the
        // bad value "--ms". If an option is repeated, the last one wins.
        const std::string_view value = argv[++i];
        bool ok = false;
        long ms = 0;
        if (arg == "--frames")
            ok = parseNumber(value, options.frames) && options.frames >= 1;
        else if (arg == "--ms") {
            ok = parseNumber(value, ms) && ms >= 0;
            // Stored even when the check failed, which does no harm because the function then
            // returns before `out` is written.
            options.milliseconds = ms;
        } else if (arg == "--quality")
            ok = parseQuality(value, options.quality);
        else if (arg == "--size")
            ok = parseSize(value, options.width, options.height);
        else {
            error = "unknown option '" + std::string(arg) + "'; " + kUsage;
            return false;
        }
        if (!ok) {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg);
            return false;
        }
    }
    if (positional < 2) {
        error = kUsage;
        return false;
    }
    out = std::move(options);
    return true;
}

} // namespace glimmer
