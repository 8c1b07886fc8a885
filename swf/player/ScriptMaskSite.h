#pragma once
// Where the mask a script set on a clip (setMask) stands on the stage.

#include "swf/player/Clip.h"
#include "swf/player/DisplayObject.h"

#include <optional>
#include <vector>

namespace swf {

struct ScriptMaskSite {
    const DisplayObject* entry = nullptr;    // the mask clip's or field's own entry
    std::vector<const DisplayObject*> above; // the entries of the clips holding it, stage first
};

// None when `masked` has no mask set by a script, or the mask is not placed.
std::optional<ScriptMaskSite> scriptMaskSite(const Clip& masked);

} // namespace swf
