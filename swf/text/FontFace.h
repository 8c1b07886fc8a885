#pragma once
// A font as text layout sees it: glyphs by code point, their advances and
// outlines, and the vertical metrics, all in the font's own units.

#include "swf/format/Shape.h"

#include <cstdint>
#include <optional>

namespace swf::text {

class FontFace {
  public:
    virtual ~FontFace() = default;

    // The glyph that draws `c`, if the font has one.
    virtual std::optional<std::uint32_t> glyphFor(char32_t c) const = 0;
    // Units to the next glyph's origin.
    virtual double advance(std::uint32_t glyph) const = 0;
    // Extra units between two characters (negative: closer together).
    virtual double kerning(char32_t left, char32_t right) const = 0;
    // The outline, y growing downwards from the baseline; fill 1 is the text
    // colour. Null for an unknown glyph. Stays valid as long as the face.
    virtual const Shape* outline(std::uint32_t glyph) const = 0;

    double unitsPerEm() const { return unitsPerEm_; }
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double leading() const { return leading_; }

  protected:
    double unitsPerEm_ = 1024.0;
    double ascent_ = 0.0;
    double descent_ = 0.0;
    double leading_ = 0.0;
};

} // namespace swf::text
