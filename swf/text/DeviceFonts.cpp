/*
 * Finds system fonts through fontconfig and keeps what it finds. A request takes the lock, looks
 * in its cache and on a miss builds a pattern, which match turns into a font file that openFile
 * opens or finds already open. Failures are cached as null too, so a request that found nothing is
 * not searched again.
 */
#include "swf/text/DeviceFonts.h"

#include "swf/text/FreetypeFace.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <tuple>

namespace swf::text {

// The caller holds mutex for the resolve functions, match and openFile; none of them locks it. The
// faces belong to byFile, and the other two maps just point at them, so an entry there must not be
// removed while faces are in use.
struct DeviceFonts::Impl {
    std::mutex mutex;
    FcConfig* config = nullptr;
    // By the name asked for and style; null when nothing could be opened.
    std::map<std::tuple<std::string, bool, bool>, const FontFace*> byRequest;
    // By character and style, for the characters a face lacks.
    std::map<std::tuple<char32_t, bool, bool>, const FontFace*> byCharacter;
    // By file and index: several names often lead to the same file.
    std::map<std::pair<std::string, int>, std::unique_ptr<FreetypeFace>> byFile;

    const FontFace* resolve(const std::string& family, bool bold, bool italic) {
        if (!config)
            return nullptr;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        return match(pattern, bold, italic);
    }

    const FontFace* resolveCovering(char32_t c, bool bold, bool italic) {
        if (!config)
            return nullptr;
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // The pattern holds its own reference to the set, so this one can go.
        FcCharSetDestroy(wanted);
        const FontFace* face = match(pattern, bold, italic);
        // fontconfig returns the nearest font, which may still lack the character, so the face
        // itself is asked.
        return face && face->glyphFor(c) ? face : nullptr;
    }

    // The best installed face for `pattern` in the given style; takes the pattern.
    const FontFace* match(FcPattern* pattern, bool bold, bool italic) {
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // FcFontMatch expects a pattern that has been through both substitutions: the
        // configuration's rules, then the defaults for what is still unset.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!found)
            return nullptr;
        const FontFace* face = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The file name belongs to found, so the face has to be opened before found is destroyed.
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            face = openFile(reinterpret_cast<const char*>(file), index);
        }
        FcPatternDestroy(found);
        return face;
    }

    const FontFace* openFile(const std::string& path, int index) {
        // A failed open leaves the slot null, so another request that leads to the same file tries
        // again.
        auto& slot = byFile[{path, index}];
        if (!slot)
            slot = FreetypeFace::open(path, index);
        return slot.get();
    }
};

DeviceFonts::DeviceFonts() : impl_(std::make_unique<Impl>()) {
    impl_->config = FcInitLoadConfigAndFonts();
}

DeviceFonts::~DeviceFonts() {
    if (impl_->config)
        FcConfigDestroy(impl_->config);
}

DeviceFonts& DeviceFonts::shared() {
    static DeviceFonts fonts;
    return fonts;
}

std::string DeviceFonts::familyFor(std::string_view name) {
    if (name == "_sans" || name.empty())
        return "Arial";
    if (name == "_serif")
        return "Times New Roman";
    if (name == "_typewriter")
        return "Courier New";
    return std::string(name);
}

const FontFace* DeviceFonts::find(std::string_view family, bool bold, bool italic) {
    std::lock_guard lock(impl_->mutex);
    // Keyed by the mapped name: an empty name, _sans and Arial share one entry.
    auto key = std::make_tuple(familyFor(family), bold, italic);
    if (const auto it = impl_->byRequest.find(key); it != impl_->byRequest.end())
        return it->second;
    // Reads the family out of key, so it must come before the move below.
    const FontFace* face = impl_->resolve(std::get<0>(key), bold, italic);
    impl_->byRequest.emplace(std::move(key), face);
    return face;
}

const FontFace* DeviceFonts::findCovering(char32_t c, bool bold, bool italic) {
    std::lock_guard lock(impl_->mutex);
    const auto key = std::make_tuple(c, bold, italic);
    if (const auto it = impl_->byCharacter.find(key); it != impl_->byCharacter.end())
        return it->second;
    const FontFace* face = impl_->resolveCovering(c, bold, italic);
    impl_->byCharacter.emplace(key, face);
    return face;
}

} // namespace swf::text
