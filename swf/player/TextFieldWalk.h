#pragma once
// Every text field under a clip, for the upkeep that visits them all after
// the scripts of a frame.

#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

#include <memory>

namespace swf {

// Calls visit(parent, field) for each field under `clip`: those on its
// list, those of the buttons placed in it (they belong to its clip), and
// those of the clips below, in depth order.
template <class Visit> void forEachTextField(Clip& clip, Visit&& visit) {
    for (const auto& [depth, object] : clip.displayList()) {
        if (object.clip) {
            forEachTextField(*object.clip, visit);
            continue;
        }
        if (object.field)
            visit(clip, object.field);
        if (object.button)
            for (const auto& [record, field] : object.button->stateFields)
                visit(clip, field);
    }
}

} // namespace swf
