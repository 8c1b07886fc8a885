#pragma once
// Runs hand-written scripts in a real player and collects what they trace.

#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <string>
#include <vector>

namespace swf::test {

// The lines one frame script traces, in a movie of `version`.
inline std::vector<std::string> traceOf(const Actions& script, std::uint8_t version = 8) {
    MovieOptions options;
    options.version = version;
    options.fileAttributes = version >= 8;
    MovieWriter writer(options);
    writer.doAction(script.bytes()).showFrame();
    std::vector<std::string> lines;
    Player player;
    player.setLogSink({});
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    player.loadBytes(writer.bytes());
    return lines;
}

// Shorthand for a script that pushes values and runs one action on them.
inline Actions pushThen(const std::vector<Actions::Value>& values, std::uint8_t code) {
    Actions a;
    a.push(values).op(code);
    return a;
}

} // namespace swf::test
