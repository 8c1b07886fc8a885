/*
 * The constructor does all the work: it assembles the movie in memory, plays it and renders it
 * once. A test then only reads pixels through at() and traced text from `lines`.
 */
#pragma once
// A 200 x 200 white stage whose one frame runs a script, rendered 1:1: for
// tests of what scripts put on the stage.

#include "ScriptExpr.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace swf::test {

// Alpha comes first in packPixel: kRed is opaque, with red at 255.
inline constexpr Pixel kWhite = packPixel(255, 255, 255, 255);
inline constexpr Pixel kRed = packPixel(255, 255, 0, 0);
inline constexpr Pixel kBlue = packPixel(255, 0, 0, 255);
inline constexpr Pixel kGreen = packPixel(255, 0, 255, 0);

struct DrawnMovie {
    using Script = std::function<void(Actions&)>;

    explicit DrawnMovie(const Script& script) {
        MovieOptions options;
        options.width = 200;
        options.height = 200;
        MovieWriter writer(options);
        writer.setBackground(Rgba{255, 255, 255, 255});
        Actions actions;
        script(actions);
        writer.doAction(actions.bytes()).showFrame();
        // Set before loadBytes so that early traces are kept. The sink captures `this`, so the
        // object must stay where it was constructed.
        player.setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
        player.loadBytes(writer.bytes());
        player.play();
        player.render(surface, ScaleMode::ShowAll, Quality::Low);
    }

    Pixel at(int x, int y) const { return surface.at(x, y); }

    Player player;
    Surface surface{200, 200};
    std::vector<std::string> lines;
};

} // namespace swf::test
