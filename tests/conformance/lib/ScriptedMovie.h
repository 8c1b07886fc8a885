#pragma once
// Whether a movie carries scripts anywhere (frame and init actions, clip
// event handlers or button actions, on the root or in any sprite) beyond the
// first versions' playhead actions (stop, play, gotos, getURL). The
// runner counts scripted and unscripted image tests apart, since the two
// measure different parts of the engine.

#include "swf/format/Movie.h"

#include <filesystem>

namespace glimmer::conformance {

bool hasScripts(const swf::Movie& movie);
// False also when the file cannot be read.
bool movieHasScripts(const std::filesystem::path& movie);

} // namespace glimmer::conformance
