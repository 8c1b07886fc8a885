/*
 * Turns the weak references of a focus target into a mouse target, empty when the object has gone.
 */
#include "swf/player/FocusHover.h"

#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"

namespace swf {

MouseTarget hoverTargetOf(const FocusTarget& target, RunContext& ctx) {
    const auto clip = target.clip.lock();
    if (target.empty() || !clip)
        return {};
    switch (target.kind) {
    case FocusTarget::Kind::Clip:
        return actsAsButton(*clip, ctx) ? MouseTarget{clip, {}} : MouseTarget{};
    case FocusTarget::Kind::Button: {
        const auto button = target.button.lock();
        // The focus target holds no depth, so the button is looked up in its clip's display list;
        // one no longer listed there gives an empty target.
        for (const auto& [depth, entry] : clip->displayList())
            if (entry.button == button)
                return {clip, button, button->definition, depth};
        return {};
    }
    case FocusTarget::Kind::Field:
    case FocusTarget::Kind::None:
        break;
    }
    return {};
}

} // namespace swf
