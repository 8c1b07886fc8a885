// Text fields as scripts reach them: by instance name, and made anew by
// createTextField.

#include "swf/player/Clip.h"
#include "swf/player/NameMatch.h"
#include "swf/player/TextField.h"

#include <algorithm>

namespace swf {

// Null stands for both an empty name and no match, so an unnamed field can't be reached by asking
// for an empty string.
std::shared_ptr<TextField> Clip::fieldNamed(std::string_view name, bool caseSensitive) const {
    if (name.empty())
        return nullptr;
    // The first match in list order wins when fields share a name.
    for (const auto& [depth, object] : list_)
        if (object.field && sameName(object.placement.name, name, caseSensitive))
            return object.field;
    return nullptr;
}

// Matches by identity and returns a pointer into the list itself.
DisplayObject* Clip::entryOf(const TextField& field) {
    for (auto& [depth, object] : list_)
        if (object.field.get() == &field)
            return &object;
    return nullptr;
}

std::shared_ptr<TextField> Clip::createTextField(std::string name, Depth depth, const Rect& bounds,
                                                 RunContext& ctx) {
    const Movie& movie = dictionary_ ? *dictionary_ : ctx.movie;
    DisplayObject object;
    // Both charges come before the list is touched, so a refusal returns null and leaves the
    // object already at this depth in place.
    if (!chargeCensus(census_, ClipCensus::kScriptFieldBytes, object.madeCharge) ||
        !chargeCensus(census_, nameWeight(name.size(), 1), object.nameCharge))
        return nullptr;
    object.placement.name = std::move(name);
    object.placedByScript = true;
    object.field = std::make_shared<TextField>(bounds, movie, ctx.fonts, census_);
    // Copied out because the object is moved into the list below.
    auto field = object.field;
    removeChild(depth, ctx);
    list_[depth] = std::move(object);
    ctx.changed = true;
    return field;
}

} // namespace swf
