#pragma once
// A font with round numbers for layout tests: 1000 units to the em, every
// glyph 500 wide (a space 250), ascent 800, descent 200.

#include "swf/text/FontFace.h"

namespace swf::text {

class FixedFace final : public FontFace {
  public:
    FixedFace() {
        unitsPerEm_ = 1000.0;
        ascent_ = 800.0;
        descent_ = 200.0;
        square_.edges.push_back(Edge{{0, 0}, {}, {400, 0}, false, true, 0, 1, 0});
    }
    std::optional<std::uint32_t> glyphFor(char32_t c) const override {
        if (c == U'\u00B6') // a character the font lacks
            return std::nullopt;
        return static_cast<std::uint32_t>(c);
    }
    double advance(std::uint32_t glyph) const override { return glyph == U' ' ? 250.0 : 500.0; }
    double kerning(char32_t left, char32_t right) const override {
        return left == U'A' && right == U'V' ? -100.0 : 0.0;
    }
    const Shape* outline(std::uint32_t) const override { return &square_; }

  private:
    Shape square_;
};

} // namespace swf::text
