/*
 * Finds the display entry of the clip or field that masks a clip, and the entries of the clips
 * around it, ordered from the stage inwards.
 */
#include "swf/player/ScriptMaskSite.h"

#include <algorithm>

namespace swf {

std::optional<ScriptMaskSite> scriptMaskSite(const Clip& masked) {
    ScriptMaskSite site;
    const Clip* holder = nullptr;
    if (const Clip* mask = masked.scriptMask()) {
        site.entry = mask->entry();
        holder = mask->parent();
    } else if (const auto field = masked.scriptMaskField()) {
        site.entry = field->parent->entryOf(*field->field);
        holder = field->parent;
    }
    if (!site.entry)
        return std::nullopt;
    // Parents without an entry are skipped; a root has one only after the non-const Clip::entry()
    // has made it.
    for (const Clip* c = holder; c; c = c->parent())
        if (const DisplayObject* above = c->entry())
            site.above.push_back(above);
    std::reverse(site.above.begin(), site.above.end());
    return site;
}

} // namespace swf
