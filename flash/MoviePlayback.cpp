#include "flash/MoviePlayback.h"

namespace glimmer::flash {

bool MoviePlayback::Load(const std::string& path) {
    return player_.load(path);
}

} // namespace glimmer::flash
