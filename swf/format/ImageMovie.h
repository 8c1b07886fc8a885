#pragma once
// A picture file loaded into a clip plays as a one-frame movie of its own:
// the picture at the clip's origin, one pixel to a pixel, not smoothed.

#include "swf/format/Bitmap.h"
#include "swf/format/Movie.h"

#include <cstdint>

namespace swf {

// `fileBytes` is the file's size, which getBytesTotal reports. The movie's
// version is 0: a picture has none (getSWFVersion gives -1 for it).
Movie movieOfPicture(Bitmap picture, std::uint32_t fileBytes);

} // namespace swf
