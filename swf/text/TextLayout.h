#pragma once
// Lays out the content of a text field: paragraphs split into lines (word
// wrap), glyphs placed along them with their fonts, sizes and colours, and
// the lines' heights. Positions are in twips from the field's top-left
// corner, the reference player's 2-pixel gutter included.

#include "swf/text/FontFace.h"
#include "swf/text/StyledText.h"

#include <functional>
#include <vector>

namespace swf::text {

// The inner margin between a field's edges and its text.
inline constexpr double kGutter = 2.0 * kTwipsPerPixel;

// The face a character draws with in its style (0 asks for the style's
// face for measuring an empty line); null when none is found (the character
// then takes no room).
using FaceResolver = std::function<const FontFace*(const TextStyle&, char32_t)>;

struct LayoutFrame {
    double width = 0.0; // the field's width, twips
    bool wordWrap = false;
    bool password = false; // every character shows as '*'
    // What an empty field, or an empty last line, is measured with.
    TextStyle emptyStyle;
};

struct LaidGlyph {
    static constexpr std::size_t kNoCharacter = static_cast<std::size_t>(-1);
    const FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    double x = 0.0; // origin on the baseline
    double baseline = 0.0;
    double size = 0.0; // em size, twips
    Rgba color;
    std::size_t index = kNoCharacter; // the character drawn; none for a bullet
};

struct LaidLine {
    double top = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double leading = 0.0;
    double left = 0.0;     // where its first character starts
    double width = 0.0;    // without trailing spaces
    std::size_t first = 0; // characters [first, end) of the text
    std::size_t end = 0;
    double height() const { return ascent + descent + leading; }
};

struct Underline {
    double x0 = 0.0;
    double x1 = 0.0;
    double y = 0.0;
    Rgba color;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    // Where each character of the text starts across its line (twips from
    // the field's left edge; 0 for breaks).
    std::vector<double> charLeft;
    std::vector<LaidLine> lines; // at least one, even for an empty text
    std::vector<Underline> underlines;
    double textWidth = 0.0; // the widest line, twips
    double textHeight = 0.0;
};

TextLayout layoutText(const StyledText& text, const LayoutFrame& frame,
                      const FaceResolver& faceFor);

} // namespace swf::text
