#include "swf/text/FontCatalog.h"

#include "swf/text/DeviceFonts.h"

namespace swf::text {

const FontFace* FontCatalog::embedded(const Font& font) {
    auto& slot = faces_[&font];
    if (!slot)
        slot = std::make_unique<EmbeddedFace>(font);
    return slot.get();
}

const Font* FontCatalog::findEmbedded(const Movie& movie, const std::string& name, bool bold,
                                      bool italic) {
    const auto key = std::make_tuple(&movie, name, bold, italic);
    if (const auto it = byName_.find(key); it != byName_.end())
        return it->second;
    const Font* exact = nullptr;
    const Font* anyStyle = nullptr;
    // Lowest id first, so the choice does not depend on the map's order.
    std::uint16_t exactId = 0xFFFF, anyId = 0xFFFF;
    for (const auto& [id, character] : movie.characters) {
        const Font* font = std::get_if<Font>(&character);
        if (!font || font->glyphs.empty() || font->name != name)
            continue;
        if (font->bold == bold && font->italic == italic && id <= exactId) {
            exact = font;
            exactId = id;
        }
        if (id <= anyId) {
            anyStyle = font;
            anyId = id;
        }
    }
    const Font* found = exact ? exact : anyStyle;
    byName_.emplace(key, found);
    return found;
}

const FontFace* FontCatalog::faceFor(const TextStyle& style, const Movie& movie, bool embedFonts) {
    if (embedFonts) {
        const Font* font = findEmbedded(movie, style.font, style.bold, style.italic);
        // An embedded field whose font the movie lacks shows nothing.
        return font ? embedded(*font) : nullptr;
    }
    return DeviceFonts::shared().find(style.font, style.bold, style.italic);
}

} // namespace swf::text
