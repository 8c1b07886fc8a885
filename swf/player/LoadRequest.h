#pragma once
// A file a script asked to have loaded into a clip: a movie (loadMovie) or
// variables (loadVariables). The player reads them after the frame's
// scripts, from the movie's own folder only.

#include <memory>
#include <string>

namespace swf {

class Clip;

struct LoadRequest {
    enum class Kind { Movie, Variables };
    Kind kind = Kind::Movie;
    std::string url;
    std::weak_ptr<Clip> target;
};

} // namespace swf
