// glimmerbox-render MOVIE.swf OUT.png [--frames N] [--ms T] [--quality low|medium|high] [--size
// WxH]
//
// Loads a movie, plays it and writes the stage as a PNG. --frames N shows the
// movie after N frames have run, the first of them being the movie's first
// frame (default 1). --ms T plays T milliseconds instead: the first frame at
// time 0, each next one at every frame interval up to T. --size renders at
// another size, the stage fitted in with "show all".

#include "swf/player/Player.h"
#include "tools/png/PngFile.h"
#include "tools/render/RenderOptions.h"

#include <chrono>
#include <iostream>

int main(int argc, char** argv) {
    glimmer::RenderOptions options;
    std::string error;
    if (!glimmer::parseRenderOptions(argc, argv, options, error)) {
        std::cerr << "glimmerbox-render: " << error << "\n";
        return 2;
    }
    swf::Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    if (!player.load(options.movie)) {
        std::cerr << "glimmerbox-render: " << player.error() << "\n";
        return 1;
    }
    if (options.milliseconds)
        player.advance(std::chrono::milliseconds(*options.milliseconds));
    else
        for (int i = 1; i < options.frames; ++i)
            player.runFrame();

    const int width = options.width > 0 ? options.width : player.stageWidth();
    const int height = options.height > 0 ? options.height : player.stageHeight();
    if (width <= 0 || height <= 0) {
        std::cerr << "glimmerbox-render: the movie's stage is empty; give --size\n";
        return 1;
    }
    swf::Surface surface(width, height);
    player.render(surface, swf::ScaleMode::ShowAll, options.quality);
    if (!glimmer::writePng(options.output, glimmer::toRgbaImage(surface), error)) {
        std::cerr << "glimmerbox-render: " << error << "\n";
        return 1;
    }
    return 0;
}
