// Masks scripts set between clips (setMask). Both ends are held weakly: a
// mask that leaves the stage stops masking, and a masked clip that leaves
// frees its mask to be drawn again.

#include "swf/player/Clip.h"

namespace swf {

namespace {

Clip* alive(const std::weak_ptr<Clip>& clip) {
    const std::shared_ptr<Clip> held = clip.lock();
    return held && !held->removed() ? held.get() : nullptr;
}

} // namespace

void Clip::setScriptMask(Clip* mask) {
    if (Clip* previous = alive(scriptMask_))
        previous->masking_.reset();
    scriptMask_.reset();
    if (!mask || mask == this)
        return;
    // A clip masks one clip at a time: taking it here frees the other.
    if (const std::shared_ptr<Clip> other = mask->masking_.lock())
        other->scriptMask_.reset();
    mask->masking_ = weak_from_this();
    scriptMask_ = mask->weak_from_this();
}

Clip* Clip::scriptMask() const {
    return alive(scriptMask_);
}

bool Clip::masksAnotherClip() const {
    Clip* masked = alive(masking_);
    return masked && alive(masked->scriptMask_) == this;
}

} // namespace swf
