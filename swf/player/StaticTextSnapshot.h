#pragma once
// The static text of a clip as scripts read it (TextSnapshot): the
// characters of the DefineText objects on its own display list, in depth
// order, told from their glyphs through their fonts' code tables.

#include <string>
#include <vector>

namespace swf {

class Clip;
struct Movie;

struct StaticTextSnapshot {
    std::u32string chars;
    // Whether each character starts a new line after an earlier one.
    std::vector<bool> startsLine;
};

// `home` is the movie the clip's character ids lead to.
StaticTextSnapshot staticTextOf(const Clip& clip, const Movie& home);

} // namespace swf
