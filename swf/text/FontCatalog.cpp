/*
 * Picks the face for a style and a character, from the movie's fonts or from the device's. Lookups
 * by name and the faces made for embedded fonts are cached by address, so movies and fonts must
 * stay in place and alive while the catalog is used. The caches have no lock, so calls must not
 * overlap between threads.
 */
#include "swf/text/FontCatalog.h"

#include "swf/text/DeviceFonts.h"

#include <algorithm>

namespace swf::text {

const FontFace* FontCatalog::embedded(const Font& font) {
    auto& slot = faces_[&font];
    if (!slot)
        slot = std::make_unique<EmbeddedFace>(font);
    return slot.get();
}

const std::vector<const Font*>&
FontCatalog::findEmbedded(const Movie& movie, const std::string& name, bool bold, bool italic) {
    const auto key = std::make_tuple(&movie, name, bold, italic);
    // The list is made once per key, also when it is empty; fonts added to the movie later do not
    // show up in it. Later insertions leave the returned reference valid.
    if (const auto it = byName_.find(key); it != byName_.end())
        return it->second;
    std::vector<std::pair<std::uint16_t, const Font*>> exact, other;
    for (const auto& [id, character] : movie.characters) {
        const Font* font = std::get_if<Font>(&character);
        if (!font || font->glyphs.empty() || font->name != name)
            continue;
        (font->bold == bold && font->italic == italic ? exact : other).emplace_back(id, font);
    }
    // By id, so the choice does not depend on the dictionary's order.
    std::sort(exact.begin(), exact.end());
    // Asked for bold, with fonts 3 (regular), 5 (bold) and 7 (bold) of that name, the result is 5,
    // 7, 3.
    std::sort(other.begin(), other.end());
    std::vector<const Font*> found;
    for (const auto* group : {&exact, &other})
        for (const auto& [id, font] : *group)
            found.push_back(font);
    return byName_.emplace(key, std::move(found)).first->second;
}

const FontFace* FontCatalog::chosenDeviceFace(const std::string& name, char32_t c) const {
    const auto named = deviceChoice_.byName.find(name.empty() ? "_sans" : name);
    const FontFace* face =
        named != deviceChoice_.byName.end() ? named->second.get() : deviceChoice_.fallback.get();
    // A face chosen by name that lacks the character gives null here, without a try of the
    // fallback, and faceFor goes on to the system's fonts.
    return face && (c == 0 || face->glyphFor(c)) ? face : nullptr;
}

const FontFace* FontCatalog::faceFor(const TextStyle& style, const Movie& movie, bool embedFonts,
                                     char32_t c) {
    if (!embedFonts) {
        if (const FontFace* chosen = chosenDeviceFace(style.font, c))
            return chosen;
        DeviceFonts& fonts = DeviceFonts::shared();
        const FontFace* face = fonts.find(style.font, style.bold, style.italic);
        // Like the system's own text, a character the font lacks comes from
        // one that has it.
        if (c != 0 && face && !face->glyphFor(c))
            if (const FontFace* covering = fonts.findCovering(c, style.bold, style.italic))
                return covering;
        return face;
    }
    // An embedded field whose font the movie lacks shows nothing.
    const auto& fonts = findEmbedded(movie, style.font, style.bold, style.italic);
    if (fonts.empty())
        return nullptr;
    if (c != 0)
        for (const Font* font : fonts) {
            const FontFace* face = embedded(*font);
            if (face->glyphFor(c))
                return face;
        }
    // No font has the character, or none was given: the best match by style and id stands in.
    return embedded(*fonts.front());
}

} // namespace swf::text
