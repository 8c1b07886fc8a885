/*
 * Finds what lies under the pointer and turns moves, mouse presses and focus changes into button
 * transitions. A search from the root yields a MouseTarget; the tracker compares it with the
 * hovered and pressed targets it holds and sends the differences through transition(), which
 * changes the look or frame and queues actions and the event. Targets hold weak pointers, so a
 * stored one can turn empty between calls. Key presses take a separate path that walks the clip
 * tree and leaves the tracker's state alone.
 */
#include "swf/player/ButtonTracker.h"

#include "swf/player/ActionQueue.h"
#include "swf/player/ActionRunner.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace swf {

namespace {

constexpr std::array kButtonEvents{
    ClipEvent::Press,   ClipEvent::Release,  ClipEvent::ReleaseOutside, ClipEvent::RollOver,
    ClipEvent::RollOut, ClipEvent::DragOver, ClipEvent::DragOut};

// A clip without a dictionary of its own has its ids looked up in the main movie.
const Movie& dictionaryOf(const Clip& clip, const RunContext& ctx) {
    return clip.dictionary() ? *clip.dictionary() : ctx.movie;
}

bool handlesButtonEvents(const Clip& clip) {
    return std::any_of(kButtonEvents.begin(), kButtonEvents.end(),
                       [&](ClipEvent event) { return clip.hasHandlerFor(event); });
}

MouseTarget targetIn(Clip& clip, Point onStage, RunContext& ctx);

// The topmost target among a clip's children; masks take no clicks.
MouseTarget targetAmongChildren(Clip& clip, Point onStage, RunContext& ctx) {
    const DisplayList& list = clip.displayList();
    const TwipsMatrix toStage = clipToStage(clip);
    // Reverse order starts at the highest depth. A button that is missed or disabled, or a child
    // clip that finds nothing, does not end the search, so objects further down can still be hit.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const DisplayObject& child = it->second;
        if (child.placement.clipDepth != 0 || !child.placement.visible)
            continue;
        if (child.button) {
            if (child.button->enabled &&
                objectTouchesPoint(child, toStage * TwipsMatrix::from(child.placement.matrix),
                                   onStage, dictionaryOf(clip, ctx)))
                return {clip.weak_from_this(), child.button, child.button->definition, it->first};
            continue;
        }
        if (child.clip) {
            MouseTarget found = targetIn(*child.clip, onStage, ctx);
            if (!found.empty())
                return found;
        }
    }
    return {};
}

// A clip acting as a button takes the clicks on its whole content, or on
// its hit area's; any other clip, or one disabled, passes the search on to
// its children.
MouseTarget targetIn(Clip& clip, Point onStage, RunContext& ctx) {
    if (actsAsButton(clip, ctx)) {
        const ActionRunner::MouseSettings settings =
            ctx.runner ? ctx.runner->mouseSettingsOf(clip) : ActionRunner::MouseSettings{};
        if (settings.enabled) {
            // An enabled clip settles the search either way: its children are not asked even when
            // the point misses it. With a hit area elsewhere, the target is still this clip and
            // not the area.
            Clip& area = settings.hitArea ? *settings.hitArea : clip;
            return touchesShape(area, onStage, dictionaryOf(area, ctx))
                       ? MouseTarget{clip.weak_from_this(), {}}
                       : MouseTarget{};
        }
    }
    return targetAmongChildren(clip, onStage, ctx);
}

// Dragging out with the mouse held gives Over and not Up, because the button still has the press.
ButtonLook lookAfter(ButtonTransition transition) {
    switch (transition) {
    case kIdleToOverUp:
    case kOverDownToOverUp:
    case kOverDownToOutDown:
        return ButtonLook::Over;
    case kOverUpToOverDown:
    case kOutDownToOverDown:
    case kIdleToOverDown:
        return ButtonLook::Down;
    case kOverUpToIdle:
    case kOutDownToIdle:
    case kOverDownToIdle:
        break;
    }
    return ButtonLook::Up;
}

const char* frameLabelOf(ButtonLook look) {
    switch (look) {
    case ButtonLook::Over:
        return "_over";
    case ButtonLook::Down:
        return "_down";
    case ButtonLook::Up:
        break;
    }
    return "_up";
}

bool tracksAsMenu(const MouseTarget& target) {
    const auto button = target.liveButton();
    return button && button->definition && button->definition->trackAsMenu;
}

void queueButtonActions(const ButtonInstance& button, const std::shared_ptr<Clip>& parent,
                        std::uint16_t transition, int keyPress, RunContext& ctx) {
    if (!button.definition)
        return;
    // A nonzero keyPress is compared with the top seven bits of the conditions; zero means any
    // shared transition bit will do. Conditions 0x1A08 match key press 13 (0x1A08 >> 9) and also
    // the release transition 0x0008.
    for (const ButtonAction& action : button.definition->actions) {
        const bool matches = keyPress != 0 ? keyPressOf(action.conditions) == keyPress
                                           : (action.conditions & transition) != 0;
        if (matches)
            ctx.actions.push_back({parent, action.actions});
    }
}

// Every button below `clip`, and the key press blocks of the clips, that
// wait for `keyPress`, in display order.
void queueKeyPress(Clip& clip, int keyPress, RunContext& ctx) {
    const std::shared_ptr<Clip> self = clip.shared_from_this();
    for (const ClipAction& action : clip.clipActions())
        if ((action.events & clipEventBit(ClipEvent::KeyPress)) && action.keyCode == keyPress)
            ctx.actions.push_back({self, action.actions});
    for (const auto& [depth, child] : clip.displayList()) {
        if (child.button && child.button->enabled)
            queueButtonActions(*child.button, self, 0, keyPress, ctx);
        else if (child.clip)
            queueKeyPress(*child.clip, keyPress, ctx);
    }
}

struct SpecialKey {
    int keyCode;
    int keyPress;
};

constexpr SpecialKey kSpecialKeys[] = {
    {37, 1},  {39, 2},  {36, 3},  {35, 4},  {45, 5},  {46, 6}, {8, 8},
    {13, 13}, {38, 14}, {40, 15}, {33, 16}, {34, 17}, {9, 18}, {27, 19},
};

} // namespace

// The table is searched before the printable range, so key code 37 gives 1 whatever character
// comes with it. Otherwise character 65 gives 65, while 127 and above give 0.
int keyPressCodeOf(int keyCode, std::uint32_t charCode) {
    for (const SpecialKey& key : kSpecialKeys)
        if (key.keyCode == keyCode)
            return key.keyPress;
    return charCode >= 32 && charCode < 127 ? static_cast<int>(charCode) : 0;
}

ClipEvent clipEventOf(ButtonTransition transition) {
    switch (transition) {
    case kIdleToOverUp:
        return ClipEvent::RollOver;
    case kOverUpToIdle:
        return ClipEvent::RollOut;
    case kOverUpToOverDown:
        return ClipEvent::Press;
    case kOverDownToOverUp:
        return ClipEvent::Release;
    case kOverDownToOutDown:
    case kOverDownToIdle:
        return ClipEvent::DragOut;
    case kOutDownToOverDown:
    case kIdleToOverDown:
        return ClipEvent::DragOver;
    case kOutDownToIdle:
        break;
    }
    return ClipEvent::ReleaseOutside;
}

// The weak pointer is tried first. Once it has expired, the target's depth is looked up again, and
// a button found there counts only if it has the same definition. A button placed anew at depth 5
// is thus still tracked, while a different one there leaves the target empty.
std::shared_ptr<ButtonInstance> MouseTarget::liveButton() const {
    if (!definition)
        return nullptr;
    if (auto live = button.lock())
        return live;
    const auto parent = clip.lock();
    const DisplayObject* object = parent ? parent->objectAt(depth) : nullptr;
    if (object && object->button && object->button->definition == definition)
        return object->button;
    return nullptr;
}

// A default-made target is empty because its weak clip pointer never held anything.
bool MouseTarget::empty() const {
    return clip.expired() || (definition && !liveButton());
}

// An empty target equals nothing, not even another empty one, so callers that may hold two empty
// targets must test for that themselves.
bool MouseTarget::sameAs(const MouseTarget& other) const {
    return !empty() && !other.empty() && clip.lock() == other.clip.lock() &&
           definition == other.definition && depth == other.depth;
}

// A target that is gone counts as not disabled, and so does a clip when there is no runner to ask.
bool MouseTarget::disabled(RunContext& ctx) const {
    if (definition) {
        const auto live = liveButton();
        return live && !live->enabled;
    }
    const auto target = clip.lock();
    return target && ctx.runner && !ctx.runner->mouseSettingsOf(*target).enabled;
}

bool actsAsButton(Clip& clip, RunContext& ctx) {
    if (clip.removed())
        return false;
    // Handlers are checked first because they count in any version and need no runner.
    if (handlesButtonEvents(clip))
        return true;
    if (!ctx.runner || ctx.movie.header.version < 6)
        return false;
    return std::any_of(kButtonEvents.begin(), kButtonEvents.end(), [&](ClipEvent event) {
        return ctx.runner->hasMethod(clip, clipEventMethod(event));
    });
}

MouseTarget mouseTargetAt(Clip& root, Point onStage, RunContext& ctx) {
    return targetIn(root, onStage, ctx);
}

void ButtonTracker::transition(const MouseTarget& target, ButtonTransition transition,
                               RunContext& ctx) {
    const auto clip = target.clip.lock();
    if (!clip)
        return;
    const ButtonLook look = lookAfter(transition);
    if (target.definition) {
        const auto button = target.liveButton();
        if (!button)
            return;
        // The look is stored before showButtonLook is called, which reads it to choose the
        // records. An unchanged look skips this, so its clips are left alone.
        if (button->look != look) {
            button->look = look;
            showButtonLook(*button, *clip, dictionaryOf(*clip, ctx), ctx);
        }
        // The button's own actions go into the queue ahead of the event for its script object.
        queueButtonActions(*button, clip, transition, 0, ctx);
        ctx.actions.push_back({clip, {}, clipEventOf(transition), button});
        return;
    }
    // A clip without the label stays on its frame but still gets the event. Passing false stops
    // the clip on the labelled frame.
    if (const auto frame = clip->frameOfLabel(frameLabelOf(look)))
        clip->gotoFrameByScript(*frame, false, ctx);
    queueClipEvent(ctx, clip, clipEventOf(transition));
}

// With a menu item pressed, or nothing pressed, the press can travel: moving from item A to item B
// sends A kOverDownToIdle and B kIdleToOverDown. Any other pressed button keeps the press and
// hears only drags out and back over.
void ButtonTracker::trackWhileDown(const MouseTarget& now, RunContext& ctx) {
    if (tracksAsMenu(pressed_) || pressed_.empty()) {
        // Menu items take the press from one another as the pointer moves.
        if (!pressed_.empty() && !now.sameAs(pressed_)) {
            transition(pressed_, kOverDownToIdle, ctx);
            pressed_ = {};
        }
        // An item takes the press only when the pointer has just come onto it, so one that was
        // already hovered does not.
        if (pressed_.empty() && !now.empty() && tracksAsMenu(now) && !now.sameAs(hovered_)) {
            pressed_ = now;
            transition(now, kIdleToOverDown, ctx);
        }
        return;
    }
    // hovered_ still holds the target of the previous move here, because pointerMoved replaces it
    // only after this call.
    const bool wasOver = hovered_.sameAs(pressed_);
    const bool isOver = now.sameAs(pressed_);
    if (wasOver && !isOver)
        transition(pressed_, kOverDownToOutDown, ctx);
    else if (!wasOver && isOver)
        transition(pressed_, kOutDownToOverDown, ctx);
}

void ButtonTracker::pointerMoved(Clip& root, RunContext& ctx) {
    // This is also called after frames, so an unchanged mouse position means the pointer has not
    // moved and the keyboard's hover stands.
    if (keyboardHover_ && ctx.settings.mouse == keyboardHoverAt_)
        return;
    keyboardHover_ = false;
    const MouseTarget now = mouseTargetAt(root, ctx.settings.mouse, ctx);
    // A button disabled under the pointer keeps it, silently, until another
    // takes it or the mouse button comes up: enabled again, it rolls over
    // nothing anew.
    if (!pressed_.empty() ? pressed_.disabled(ctx)
                          : now.empty() && !hovered_.empty() && hovered_.disabled(ctx))
        return;
    if (down_) {
        trackWhileDown(now, ctx);
    } else if (!(now.empty() ? hovered_.empty() : now.sameAs(hovered_))) {
        if (!hovered_.empty())
            transition(hovered_, kOverUpToIdle, ctx);
        if (!now.empty())
            transition(now, kIdleToOverUp, ctx);
    }
    hovered_ = now;
}

void ButtonTracker::mousePressed(Clip& root, RunContext& ctx) {
    keyboardHover_ = false;
    // Done before down_ is set, so a button first reached by this press rolls over before it is
    // pressed.
    pointerMoved(root, ctx);
    down_ = true;
    // On a disabled target the mouse counts as down, but no press begins.
    if (hovered_.disabled(ctx))
        return;
    pressed_ = hovered_;
    if (!pressed_.empty())
        transition(pressed_, kOverUpToOverDown, ctx);
}

void ButtonTracker::mouseReleased(Clip& root, RunContext& ctx) {
    keyboardHover_ = false;
    // Released on a button disabled while pressed: it forgets the pointer
    // without an event, and rolls over again once enabled under it.
    if (!pressed_.empty() && pressed_.disabled(ctx)) {
        down_ = false;
        pressed_ = {};
        // With hovered_ emptied, the next call treats whatever it finds under the pointer as newly
        // entered.
        hovered_ = {};
        pointerMoved(root, ctx);
        return;
    }
    // The move is handled with down_ still set, so a drag out or over is queued ahead of the
    // release.
    pointerMoved(root, ctx);
    down_ = false;
    const MouseTarget pressed = std::exchange(pressed_, {});
    if (!pressed.empty()) {
        const bool over = hovered_.sameAs(pressed);
        transition(pressed, over ? kOverDownToOverUp : kOutDownToIdle, ctx);
        if (over)
            return;
    }
    // No roll over is sent while the mouse is held, so a target the pointer reached meanwhile gets
    // its own now. A release over the pressed target returned above, as that one is already in its
    // Over look.
    if (!hovered_.empty() && !hovered_.disabled(ctx))
        transition(hovered_, kIdleToOverUp, ctx);
}

bool ButtonTracker::keyPressed(Clip& root, int keyPressCode, RunContext& ctx) {
    if (keyPressCode == 0)
        return false;
    const std::size_t queued = ctx.actions.size();
    queueKeyPress(root, keyPressCode, ctx);
    // A longer queue is the sign that something waited for the key; the actions themselves run
    // later.
    return ctx.actions.size() != queued;
}

void ButtonTracker::hoverByKeyboard(const MouseTarget& now, RunContext& ctx) {
    // The focus given again to what it is on rolls out and over again.
    if (down_ || (now.empty() && hovered_.empty()))
        return;
    if (!hovered_.empty())
        transition(hovered_, kOverUpToIdle, ctx);
    if (!now.empty())
        transition(now, kIdleToOverUp, ctx);
    hovered_ = now;
    keyboardHover_ = true;
    // The position is kept so that pointerMoved can tell a real move from a call with the mouse at
    // rest.
    keyboardHoverAt_ = ctx.settings.mouse;
}

// The look passes through Down and ends at Over, and neither hovered_ nor pressed_ changes.
void ButtonTracker::pressByKeyboard(const MouseTarget& target, RunContext& ctx) {
    if (target.empty())
        return;
    transition(target, kOverUpToOverDown, ctx);
    transition(target, kOverDownToOverUp, ctx);
}

} // namespace swf
