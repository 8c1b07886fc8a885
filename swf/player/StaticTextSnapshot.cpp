/*
 * Gathers the characters of a clip's static text by walking its display list and turning glyphs
 * back into characters through the font of their run. One snapshot grows along the walk, its
 * line-start flags kept in step with its characters.
 */
#include "swf/player/StaticTextSnapshot.h"

#include "swf/format/Movie.h"
#include "swf/player/Clip.h"

#include <optional>
#include <variant>

namespace swf {

namespace {

void addText(const Text& text, const Movie& home, StaticTextSnapshot& out) {
    std::optional<Twips> lineY;
    bool newObject = true;
    for (const GlyphRun& run : text.runs) {
        const Font* font = home.findAs<Font>(run.fontId);
        // The snapshot's first character starts no line. Later a new object does, and so does a
        // change of height: runs at y 200, 200 and 400 in the first object flag only the third
        // run's first character.
        bool newLine = !out.chars.empty() && (newObject || (lineY && *lineY != run.y));
        for (const GlyphEntry& glyph : run.glyphs) {
            // A glyph its font has no code for stands for no character.
            if (!font || glyph.index >= font->codes.size())
                continue;
            out.chars.push_back(font->codes[glyph.index]);
            out.startsLine.push_back(newLine);
            newLine = false;
            newObject = false;
        }
        lineY = run.y;
    }
}

} // namespace

StaticTextSnapshot staticTextOf(const Clip& clip, const Movie& home) {
    StaticTextSnapshot out;
    if (clip.staticTextGivenAway())
        return out;
    for (const auto& [depth, object] : clip.displayList())
        if (const Text* text = object.character ? std::get_if<Text>(object.character) : nullptr)
            addText(*text, home, out);
    return out;
}

} // namespace swf
