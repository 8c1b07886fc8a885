#include "swf/text/EmbeddedFace.h"

#include <algorithm>

namespace swf::text {

namespace {

std::uint32_t pairKey(char32_t left, char32_t right) {
    return (static_cast<std::uint32_t>(left & 0xFFFF) << 16) | (right & 0xFFFF);
}

} // namespace

EmbeddedFace::EmbeddedFace(const Font& font) : font_(font) {
    unitsPerEm_ = font.unitsPerEm;
    if (font.hasLayout) {
        ascent_ = font.ascent;
        descent_ = font.descent;
        leading_ = font.leading;
    } else {
        // Fonts without layout: the usual proportions of an em.
        ascent_ = unitsPerEm_ * 0.9;
        descent_ = unitsPerEm_ * 0.1;
    }
    for (std::size_t i = 0; i < font.codes.size() && i < font.glyphs.size(); ++i)
        glyphOfCode_.try_emplace(font.codes[i], static_cast<std::uint32_t>(i));
    for (const KerningPair& pair : font.kerning)
        kerning_[pairKey(pair.left, pair.right)] = pair.adjustment;
}

std::optional<std::uint32_t> EmbeddedFace::glyphFor(char32_t c) const {
    const auto it = glyphOfCode_.find(c);
    if (it == glyphOfCode_.end())
        return std::nullopt;
    return it->second;
}

double EmbeddedFace::advance(std::uint32_t glyph) const {
    // Text fields read the advance table as unsigned: an advance past 32767
    // moves the pen far on instead of back.
    if (glyph < font_.advances.size())
        return static_cast<std::uint16_t>(font_.advances[glyph]);
    // No layout table: the glyph's own width stands in for its advance.
    if (glyph < font_.glyphs.size()) {
        const Rect& box = font_.glyphs[glyph].bounds;
        return box.xMax > 0 ? box.xMax : 0.0;
    }
    return 0.0;
}

double EmbeddedFace::kerning(char32_t left, char32_t right) const {
    if (kerning_.empty() || left > 0xFFFF || right > 0xFFFF)
        return 0.0;
    const auto it = kerning_.find(pairKey(left, right));
    return it == kerning_.end() ? 0.0 : it->second;
}

const Shape* EmbeddedFace::outline(std::uint32_t glyph) const {
    return glyph < font_.glyphs.size() ? &font_.glyphs[glyph] : nullptr;
}

} // namespace swf::text
