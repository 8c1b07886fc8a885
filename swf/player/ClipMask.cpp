// Masks scripts set on clips (setMask), by another clip or a text field.
// Both ends are held weakly: a mask that leaves the stage stops masking, and
// a masked clip that leaves frees its mask to be drawn again.

#include "swf/player/Clip.h"
#include "swf/player/TextField.h"

namespace swf {

namespace {

Clip* alive(const std::weak_ptr<Clip>& clip) {
    const std::shared_ptr<Clip> held = clip.lock();
    return held && !held->removed() ? held.get() : nullptr;
}

} // namespace

void Clip::liftScriptMask() {
    if (Clip* previous = alive(scriptMask_))
        previous->masking_.reset();
    scriptMask_.reset();
    if (const std::shared_ptr<TextField> field = scriptMaskField_.lock())
        field->setMaskedClip({});
    scriptMaskField_.reset();
    scriptMaskFieldParent_.reset();
}

void Clip::setScriptMask(Clip* mask) {
    liftScriptMask();
    if (!mask || mask == this)
        return;
    // A clip masks one clip at a time: taking it here frees the other.
    if (const std::shared_ptr<Clip> other = mask->masking_.lock())
        other->scriptMask_.reset();
    mask->masking_ = weak_from_this();
    scriptMask_ = mask->weak_from_this();
}

void Clip::setScriptMask(Clip& parent, const std::shared_ptr<TextField>& field) {
    liftScriptMask();
    if (!field)
        return;
    // Like a clip, a field masks one clip at a time.
    if (const std::shared_ptr<Clip> other = field->maskedClip().lock())
        other->liftScriptMask();
    field->setMaskedClip(weak_from_this());
    scriptMaskField_ = field;
    scriptMaskFieldParent_ = parent.weak_from_this();
}

std::optional<Clip::FieldMask> Clip::scriptMaskField() const {
    const std::shared_ptr<TextField> field = scriptMaskField_.lock();
    Clip* parent = alive(scriptMaskFieldParent_);
    if (!field || !parent || !parent->entryOf(*field))
        return std::nullopt;
    return FieldMask{parent, field.get()};
}

bool TextField::masksAClip() const {
    const std::shared_ptr<Clip> clip = maskedClip_.lock();
    if (!clip || clip->removed())
        return false;
    const auto mask = clip->scriptMaskField();
    return mask && mask->field == this;
}

Clip* Clip::scriptMask() const {
    return alive(scriptMask_);
}

bool Clip::masksAnotherClip() const {
    Clip* masked = alive(masking_);
    return masked && alive(masked->scriptMask_) == this;
}

} // namespace swf
