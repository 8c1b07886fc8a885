#pragma once
// Command line of the render tool.

#include "swf/player/Player.h"

#include <optional>
#include <string>

namespace glimmer {

struct RenderOptions {
    std::string movie;
    std::string output;
    int frames = 1;
    std::optional<long> milliseconds;
    swf::Quality quality = swf::Quality::High;
    int width = 0; // 0: the stage's own size
    int height = 0;
};

// False with a one-line reason when the arguments are wrong.
bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& out, std::string& error);

} // namespace glimmer
