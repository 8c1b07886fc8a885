#pragma once
// A file a script asked to have loaded into a clip: a movie or picture
// (loadMovie, MovieClipLoader) or variables (loadVariables). The player
// reads them after the frame's scripts, from the movie's own folder only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace swf {

class Clip;

// Hears how one load went (MovieClipLoader's events). `target` is the clip
// asked for; once the content is in, `content` is the clip that shows it.
class LoadObserver {
  public:
    virtual ~LoadObserver() = default;
    virtual void failed(Clip& target, std::string_view reason) = 0;
    virtual void started(Clip& target, std::uint32_t totalBytes) = 0;
    virtual void completed(Clip& content) = 0;
    // After the content's first frame has run.
    virtual void initialized(Clip& content) = 0;
};

struct LoadRequest {
    enum class Kind { Movie, Variables };
    Kind kind = Kind::Movie;
    std::string url;
    std::weak_ptr<Clip> target;
    std::shared_ptr<LoadObserver> observer; // may be null
};

// Content that came in with an observer, waiting for its first frame.
struct LoadedContent {
    std::shared_ptr<LoadObserver> observer;
    std::weak_ptr<Clip> content;
};

} // namespace swf
