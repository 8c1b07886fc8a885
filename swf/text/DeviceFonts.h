#pragma once
// Fonts of the system, for fields that do not embed theirs: _sans, _serif,
// _typewriter or any family name, found through fontconfig and read with
// FreeType. Their outlines become glyph shapes, so device text goes through
// the same rasterizer and anti-aliasing as everything else.

#include "swf/text/FontFace.h"

#include <memory>
#include <string>
#include <string_view>

namespace swf::text {

class DeviceFonts {
  public:
    // The process-wide set: faces are opened once and kept, with their
    // glyph outlines, for as long as the program runs.
    static DeviceFonts& shared();

    // The face for a family name with the given style; fontconfig always
    // finds something, so this is null only on a system without fonts.
    const FontFace* find(std::string_view family, bool bold, bool italic);

    // A face that has a glyph for `c`, for characters the face asked for
    // lacks (Japanese text in a _sans field); null when no font has one.
    const FontFace* findCovering(char32_t c, bool bold, bool italic);

    // The family fontconfig is asked for: the generic names stand for the
    // fonts the reference player uses for them.
    static std::string familyFor(std::string_view name);

    DeviceFonts(const DeviceFonts&) = delete;
    DeviceFonts& operator=(const DeviceFonts&) = delete;
    ~DeviceFonts();

  private:
    DeviceFonts();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace swf::text
