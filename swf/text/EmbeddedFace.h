#pragma once
// A font the movie carries (DefineFont, DefineFont2, DefineFont3).

#include "swf/format/Font.h"
#include "swf/text/FontFace.h"

#include <unordered_map>

namespace swf::text {

class EmbeddedFace final : public FontFace {
  public:
    // `font` must outlive the face.
    explicit EmbeddedFace(const Font& font);

    std::optional<std::uint32_t> glyphFor(char32_t c) const override;
    double advance(std::uint32_t glyph) const override;
    double kerning(char32_t left, char32_t right) const override;
    const Shape* outline(std::uint32_t glyph) const override;

    const Font& font() const { return font_; }

  private:
    const Font& font_;
    std::unordered_map<char32_t, std::uint32_t> glyphOfCode_;
    std::unordered_map<std::uint32_t, double> kerning_; // (left << 16 | right) -> units
};

} // namespace swf::text
