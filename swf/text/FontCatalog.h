#pragma once
// Finds the face a style draws with: one of the movie's embedded fonts when
// the field embeds its fonts, else a system font of that name. Embedded faces
// are made once per font and kept as long as the catalog.

#include "swf/format/Movie.h"
#include "swf/text/EmbeddedFace.h"
#include "swf/text/TextStyle.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace swf::text {

class FontCatalog {
  public:
    // The face that draws `c` (0: any) in `style`. A movie may embed one
    // family in several fonts, each with some of its glyphs: the first that
    // has the character draws it.
    const FontFace* faceFor(const TextStyle& style, const Movie& movie, bool embedFonts,
                            char32_t c);

    // Device text draws with these faces instead of the system's: the one
    // chosen for the name the text gives its font (_sans, _serif,
    // _typewriter or a family), else `fallback` when there is one. A
    // character the chosen face lacks still comes from the system.
    struct DeviceChoice {
        std::map<std::string, std::shared_ptr<const FontFace>> byName;
        std::shared_ptr<const FontFace> fallback;
    };
    void chooseDeviceFaces(DeviceChoice choice) { deviceChoice_ = std::move(choice); }

    // The face of one embedded font.
    const FontFace* embedded(const Font& font);
    // The movie's fonts with glyphs of that name, those in that style first,
    // each group by id; empty when the movie embeds none.
    const std::vector<const Font*>& findEmbedded(const Movie& movie, const std::string& name,
                                                 bool bold, bool italic);

  private:
    const FontFace* chosenDeviceFace(const std::string& name, char32_t c) const;

    DeviceChoice deviceChoice_;
    std::unordered_map<const Font*, std::unique_ptr<EmbeddedFace>> faces_;
    std::map<std::tuple<const Movie*, std::string, bool, bool>, std::vector<const Font*>> byName_;
};

} // namespace swf::text
