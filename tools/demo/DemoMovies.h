#pragma once
// The demo movies: animated vector scenes that show what the engine draws.

#include "swf/writer/MovieWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace glimmer::demo {

struct DemoMovie {
    std::string fileName; // names sort in playing order
    swf::MovieWriter (*build)();
};

// Gradients, a rising sun, spinning sprites; warm reds and oranges.
swf::MovieWriter gradientScene();
// A star morphing into a disc, stripes seen through a moving mask; greens.
swf::MovieWriter morphScene();
// Tiled and spinning bitmaps, a title masking a bitmap; blues.
swf::MovieWriter bitmapScene();
// Violet and cyan sparks rising round a clock that tells the host's time,
// all moved by scripts; a one-frame movie that plays on.
swf::MovieWriter scriptScene();
// A clock in an embedded font, a story typed on in a system font, HTML
// styles and a Japanese line in a bordered field; teal and gold.
swf::MovieWriter textScene();
// How many sparks scriptScene's scripts put on the stage, a few each frame.
inline constexpr int kScriptSceneSparks = 60;

const std::vector<DemoMovie>& demoMovies();

// Writes every demo movie into `folder`, creating it when missing. False with
// a one-line reason when something cannot be written.
bool writeDemoMovies(const std::filesystem::path& folder, std::string& error);

} // namespace glimmer::demo
