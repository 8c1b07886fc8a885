/*
 * Decides what can hold the keyboard focus, in which order Tab visits it, and what scripts hear
 * when it moves. Targets hold weak references, so a target can outlive its object and is looked up
 * again in the display lists whenever its entry or box is needed. The focus itself lives in the
 * run context: moveFocus writes it, updateHighlight derives the highlight from it, and
 * focusRectangle and nextTabStop read it. Without a run context the moving functions do nothing.
 * Tab stops are collected recursively from the root, then ordered either by tabIndex or by
 * position on the stage.
 */
#include "swf/avm1/KeyboardFocus.h"

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/ButtonTracker.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/RunContext.h"
#include "swf/player/TextField.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace swf::avm1 {

namespace {

using Kind = FocusTarget::Kind;

// Character ids have meaning only within one dictionary, so a clip that carries its own is
// measured with that one and other clips with the main movie's.
const Movie& dictionaryOf(const Clip& clip, const RunContext& ctx) {
    return clip.dictionary() ? *clip.dictionary() : ctx.movie;
}

// A clip target points at the clip itself, while a button or field target points at the parent
// clip plus the object. Code that reads target.clip has to keep the two cases apart.
FocusTarget clipTarget(Clip& clip) {
    return {Kind::Clip, clip.weak_from_this(), {}, {}};
}

// The target for an entry of `parent`'s list, or empty for a shape.
FocusTarget entryTarget(Clip& parent, const DisplayObject& entry) {
    if (entry.clip)
        return clipTarget(*entry.clip);
    if (entry.button)
        return {Kind::Button, parent.weak_from_this(), entry.button, {}};
    if (entry.field)
        return {Kind::Field, parent.weak_from_this(), {}, entry.field};
    return {};
}

// Whether `value` is set to anything, and then what it says as a flag.
std::optional<bool> flagOf(Vm& vm, Object* object, std::string_view name) {
    // No object and an undefined property both give nullopt, which lets each caller supply its own
    // default. A null property counts as set here, unlike in tabIndexOf.
    if (!object)
        return std::nullopt;
    const Value value = object->get(name);
    if (value.isUndefined())
        return std::nullopt;
    return vm.toBoolean(value);
}

Object* objectOf(Vm& vm, const FocusTarget& target) {
    return focusObject(vm, target).object();
}

// Without a run context this answers false, so the clip then depends on its script properties
// alone.
bool actsAsButtonNow(Vm& vm, Clip& clip) {
    RunContext* ctx = vm.runContext();
    return ctx && actsAsButton(clip, *ctx);
}

// Declared early because tabbable needs it for clips, ahead of its definition below.
std::optional<std::uint32_t> tabIndexOf(Vm& vm, const FocusTarget& target);

// Tab visits editable fields, buttons, and clips acting as buttons, unless
// their tabEnabled says otherwise; the root never.
bool tabbable(Vm& vm, const FocusTarget& target) {
    const auto clip = target.clip.lock();
    switch (target.kind) {
    case Kind::Clip:
        // The parent test keeps the root out even when a script has set tabEnabled on it.
        if (!clip->parent() || clip->removed())
            return false;
        // A clip given a place in the tab order takes part unless it says not.
        return flagOf(vm, objectOf(vm, target), "tabEnabled")
            .value_or(actsAsButtonNow(vm, *clip) || tabIndexOf(vm, target).has_value());
    case Kind::Button:
        return flagOf(vm, objectOf(vm, target), "tabEnabled").value_or(true);
    case Kind::Field: {
        const auto field = target.field.lock();
        // Editability is tested before the script flag, so tabEnabled = true cannot bring a
        // read-only field into the order.
        if (!field->settings().editable)
            return false;
        return flagOf(vm, objectOf(vm, target), "tabEnabled").value_or(true);
    }
    case Kind::None:
        break;
    }
    return false;
}

// An explicit place in the tab order; -1 and unset mean none.
std::optional<std::uint32_t> tabIndexOf(Vm& vm, const FocusTarget& target) {
    Object* object = objectOf(vm, target);
    if (!object)
        return std::nullopt;
    const Value value = object->get("tabIndex");
    if (value.isNullish())
        return std::nullopt;
    // The index is compared as signed but returned as unsigned, so other negative values sort
    // after the positive ones: -2 becomes 4294967294.
    const std::int32_t index = vm.toInt32(value);
    if (index == -1)
        return std::nullopt;
    return static_cast<std::uint32_t>(index);
}

// Walks the display list depth first, adding a clip before its children. The walk starts with the
// entries of `clip`, so neither tabbable nor tabChildren is asked about the starting clip itself.
void collectTabStops(Vm& vm, Clip& clip, std::vector<FocusTarget>& out) {
    for (const auto& [depth, entry] : clip.displayList()) {
        // Skipping a hidden entry also skips everything inside it, since the recursion below is
        // not reached.
        if (!entry.placement.visible)
            continue;
        const FocusTarget target = entryTarget(clip, entry);
        if (target.kind == Kind::None)
            continue;
        if (tabbable(vm, target))
            out.push_back(target);
        // This does not depend on the clip being a stop: a clip with tabEnabled false still has
        // its children visited, and one with tabChildren false can still be a stop itself.
        if (entry.clip && flagOf(vm, vm.clipObject(*entry.clip), "tabChildren").value_or(true))
            collectTabStops(vm, *entry.clip, out);
    }
}

// The entry's own matrix applies first and the parent's path to the stage second; matrix order
// matters here.
TwipsMatrix entryToStage(Clip& parent, const DisplayObject& entry) {
    return clipToStage(parent) * TwipsMatrix::from(entry.placement.matrix);
}

// A button is framed by its hit area, which does not change as it is
// hovered or pressed.
Rect buttonHitBounds(const DisplayObject& entry, const TwipsMatrix& toStage, const Movie& movie) {
    const auto* button = entry.button->definition;
    // Starting from no bounds means that a button without a definition or a usable hit record has
    // no box at all, rather than one at the origin.
    Rect out = kNoBounds;
    if (!button)
        return out;
    for (const ButtonRecord& record : button->records) {
        const Character* part = movie.find(record.characterId);
        // Only records in the hit test state count, and a button nested as a part is left out.
        if (!(record.states & kButtonHitTest) || !part || std::holds_alternative<Button>(*part))
            continue;
        // boundsOf measures display entries, so each record is wrapped in a temporary one that
        // carries just its character; the record's matrix goes into the transform instead.
        DisplayObject object;
        object.character = part;
        out = unite(out, boundsOf(object, toStage * TwipsMatrix::from(record.matrix), movie));
    }
    return out;
}

// The target's box on the stage, in twips.
Rect stageBounds(Vm& vm, const FocusTarget& target) {
    const RunContext* ctx = vm.runContext();
    const auto clip = target.clip.lock();
    if (!ctx || !clip)
        return kNoBounds;
    // A clip is measured directly with its own dictionary. Buttons and fields have to be found in
    // the parent's list first, because their placement matrix is kept there.
    if (target.kind == Kind::Clip)
        return boundsOf(*clip, clipToStage(*clip), dictionaryOf(*clip, *ctx));
    const DisplayObject* entry = focusEntry(target);
    if (!entry)
        return kNoBounds;
    const TwipsMatrix toStage = entryToStage(*clip, *entry);
    if (target.kind == Kind::Button)
        return buttonHitBounds(*entry, toStage, dictionaryOf(*clip, *ctx));
    return boundsOf(*entry, toStage, dictionaryOf(*clip, *ctx));
}

// Lower keys are visited first, and one twip down weighs as much as six to the right. A box at x
// 1000, y 200 gets 2200 and one at x 0, y 300 gets 1800, so the second comes first although it is
// lower. The sum is taken in 64 bits so that large coordinates cannot overflow. A target without
// bounds gets 0.
std::int64_t positionKey(Vm& vm, const FocusTarget& target) {
    const Rect box = stageBounds(vm, target);
    if (!hasBounds(box))
        return 0;
    return std::int64_t{box.yMin} * 6 + box.xMin;
}

// Tabbing leans along a slope: an object a little higher but further right
// still comes after one on the left. Objects at the same place count once.
void orderByPosition(Vm& vm, std::vector<FocusTarget>& stops) {
    std::vector<std::pair<std::int64_t, FocusTarget>> keyed;
    keyed.reserve(stops.size());
    // Each key is worked out once, before sorting, because it needs a walk to the stage and a
    // bounds computation.
    for (FocusTarget& stop : stops)
        keyed.emplace_back(positionKey(vm, stop), std::move(stop));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // std::unique only drops neighbours, so it depends on the sort above. As the sort is stable,
    // the one kept from equal keys is the one collected first.
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                keyed.end());
    stops.clear();
    for (auto& [key, stop] : keyed)
        stops.push_back(std::move(stop));
}

// With any tabIndex set, only the objects that have one take part.
void orderByIndex(std::vector<std::pair<std::uint32_t, FocusTarget>>& indexed,
                  std::vector<FocusTarget>& stops) {
    // Equal indexes keep the order in which they were collected, and unlike in orderByPosition
    // none of them is dropped.
    std::stable_sort(indexed.begin(), indexed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    stops.clear();
    for (auto& [index, stop] : indexed)
        stops.push_back(std::move(stop));
}

// Text fields and the root never get a rectangle. Before version 6 only the movie-wide setting
// counts; from then on an entry's own focusRect overrides it in either direction.
bool highlightAllowed(Vm& vm, const FocusTarget& target) {
    const RunContext* ctx = vm.runContext();
    if (!ctx || target.kind == Kind::Field)
        return false;
    const auto clip = target.clip.lock();
    if (target.kind == Kind::Clip && clip && !clip->parent())
        return false;
    const bool global = ctx->settings.focusRect;
    if (vm.swfVersion() < 6)
        return global;
    const DisplayObject* entry = focusEntry(target);
    return entry && entry->focusRect ? *entry->focusRect : global;
}

// Calls `method` of the target's object with one argument, if it has one.
void callFocusHandler(Vm& vm, Object* object, std::string_view method, const Value& other) {
    if (!object || vm.swfVersion() < 6)
        return;
    const Value handler = object->get(method);
    // The property may hold anything a script put there, so it is called only when it is a
    // function object.
    if (handler.object() && handler.object()->kind() == ObjectKind::Function)
        vm.callSafely(handler, object, {&other, 1});
}

// Runs as a function so that the machine's event call guards the
// listeners: their throws end the broadcast.
Value broadcastWithArguments(Vm& vm, Object* self, std::span<const Value> args) {
    // The first argument is the event name and the rest are passed on to the listeners, matching
    // the array built in tellSelectionListeners.
    if (!args.empty())
        broadcast(vm, self, vm.toString(args[0]), args.subspan(1));
    return {};
}

void tellSelectionListeners(Vm& vm, const Value& oldObject, const Value& newObject) {
    // The object is looked up anew for each move, and the listeners are skipped if scripts have
    // replaced Selection with something that is not an object. There is no version test here,
    // unlike in callFocusHandler.
    Object* selection = vm.global()->get("Selection").object();
    if (!selection)
        return;
    const std::array<Value, 3> args{Value(std::string("onSetFocus")), oldObject, newObject};
    vm.callSafely(Value(vm.newNative(broadcastWithArguments)), selection, args);
}

// Whether the target and every clip above it are on the stage and visible.
bool stillShown(const FocusTarget& target) {
    if (target.empty())
        return false;
    const auto clip = target.clip.lock();
    // A button or field has its own entry checked here, because the loop below starts at its
    // parent clip. A focused clip is checked by the loop's first round.
    if (target.kind != Kind::Clip) {
        const DisplayObject* entry = focusEntry(target);
        if (!entry || !entry->placement.visible)
            return false;
    }
    for (Clip* c = clip.get(); c; c = c->parent()) {
        if (c->removed())
            return false;
        const DisplayObject* entry = c->entry();
        // The root has no parent whose list could hold it, so only its removed state counts.
        if (c->parent() && (!entry || !entry->placement.visible))
            return false;
    }
    return true;
}

} // namespace

// Gives null for an empty target, so scripts receive null as the old or new object when there is
// none.
Value focusObject(Vm& vm, const FocusTarget& target) {
    if (target.empty())
        return Value::null();
    const auto clip = target.clip.lock();
    switch (target.kind) {
    case Kind::Clip:
        return Value(vm.clipObject(*clip));
    case Kind::Button:
        return Value(buttonObject(vm, *clip, target.button.lock()));
    case Kind::Field:
        return Value(textFieldObject(vm, *clip, target.field.lock()));
    case Kind::None:
        break;
    }
    return Value::null();
}

FocusTarget focusTargetOf(Vm& vm, Clip& from, const Value& value) {
    // Objects are tried before strings, and a string is tried as a clip path before it is split,
    // so a clip wins over a button or field reached by the same path.
    if (Clip* clip = clipOf(value))
        return clipTarget(*clip);
    if (auto* button = dynamic_cast<ButtonObject*>(value.object())) {
        const DisplayObject* entry = button->entry();
        return entry && button->parent() ? entryTarget(*button->parent(), *entry) : FocusTarget{};
    }
    if (auto* field = dynamic_cast<TextFieldObject*>(value.object())) {
        const DisplayObject* entry = field->entry();
        return entry && field->parent() ? entryTarget(*field->parent(), *entry) : FocusTarget{};
    }
    if (!value.isString())
        return {};
    if (Clip* clip = targetClip(vm, from, value))
        return clipTarget(*clip);
    // A button or field: its parent's path, then its own name.
    const std::string path = vm.toString(value);
    // Both path notations are accepted. For "a.b.ok" the last separator is at 3, so the parent is
    // read from "a.b" and the name is "ok"; a plain "ok" is searched for in `from` itself.
    const auto dot = path.find_last_of("./");
    Clip* parent =
        dot == std::string::npos ? &from : targetClip(vm, from, Value(path.substr(0, dot)));
    if (!parent)
        return {};
    const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
    for (const auto& [depth, entry] : parent->displayList())
        if ((entry.button || entry.field) && vm.namesEqual(entry.placement.name, name))
            return entryTarget(*parent, entry);
    return {};
}

// The result points into the parent's display list, so it should be used at once and not kept
// across script calls that may change that list.
const DisplayObject* focusEntry(const FocusTarget& target) {
    const auto clip = target.clip.lock();
    if (!clip)
        return nullptr;
    if (target.kind == Kind::Clip)
        return clip->entry();
    const auto button = target.button.lock();
    const auto field = target.field.lock();
    for (const auto& [depth, entry] : clip->displayList())
        if ((button && entry.button == button) || (field && entry.field == field))
            return &entry;
    return nullptr;
}

std::string focusPath(const FocusTarget& target) {
    const auto clip = target.clip.lock();
    if (target.empty() || !clip)
        return {};
    if (target.kind == Kind::Clip)
        return dotPath(*clip);
    const DisplayObject* entry = focusEntry(target);
    return dotPath(*clip) + "." + (entry ? entry->placement.name : std::string());
}

bool acceptsFocus(Vm& vm, const FocusTarget& target) {
    if (target.empty())
        return false;
    switch (target.kind) {
    case Kind::Clip: {
        const auto clip = target.clip.lock();
        if (!clip->parent())
            return false; // the root never takes the focus
        // Either condition is enough, so focusEnabled = false does not keep out a clip that acts
        // as a button.
        return actsAsButtonNow(vm, *clip) ||
               flagOf(vm, objectOf(vm, target), "focusEnabled").value_or(false);
    }
    case Kind::Button:
        return true;
    case Kind::Field:
        return true; // even one that cannot be selected
    case Kind::None:
        break;
    }
    return false;
}

std::vector<FocusTarget> tabOrder(Vm& vm, Clip& root) {
    std::vector<FocusTarget> stops;
    collectTabStops(vm, root, stops);
    std::vector<std::pair<std::uint32_t, FocusTarget>> indexed;
    // The indexes are read from the stops already collected, so a tabIndex on a hidden or excluded
    // object does not switch the order to index mode.
    for (const FocusTarget& stop : stops)
        if (const auto index = tabIndexOf(vm, stop))
            indexed.emplace_back(*index, stop);
    if (indexed.empty())
        orderByPosition(vm, stops);
    else
        orderByIndex(indexed, stops);
    return stops;
}

FocusTarget nextTabStop(Vm& vm, Clip& root, bool reverse) {
    std::vector<FocusTarget> stops = tabOrder(vm, root);
    if (stops.empty())
        return {};
    // Going backwards is the same search on the reversed list. With stops A, B, C it becomes C, B,
    // A, so B leads to A, and A wraps round to C.
    if (reverse)
        std::reverse(stops.begin(), stops.end());
    const RunContext* ctx = vm.runContext();
    if (!ctx)
        return stops.front();
    const auto current = std::find_if(stops.begin(), stops.end(), [&](const FocusTarget& stop) {
        return stop.sameAs(ctx->focus.target);
    });
    // A focus that is not among the stops, or is the last of them, leads to the first stop.
    if (current == stops.end() || current + 1 == stops.end())
        return stops.front();
    return *(current + 1);
}

void updateHighlight(Vm& vm) {
    RunContext* ctx = vm.runContext();
    if (!ctx)
        return;
    FocusState& focus = ctx->focus;
    // Off stands for no focus at all, while Hidden means that something has the focus but shows no
    // rectangle.
    if (focus.target.empty()) {
        focus.highlight = FocusHighlight::Off;
        return;
    }
    const Rect box = stageBounds(vm, focus.target);
    // Nothing drawn yet (an empty clip) has nothing to frame.
    const bool framable = hasBounds(box) && (box.xMin != box.xMax || box.yMin != box.yMax);
    focus.highlight = highlightAllowed(vm, focus.target) && framable ? FocusHighlight::Shown
                                                                     : FocusHighlight::Hidden;
}

void moveFocus(Vm& vm, const FocusTarget& next) {
    RunContext* ctx = vm.runContext();
    if (!ctx)
        return;
    // A field that takes the focus, or takes it again, has all its text
    // selected once the handlers have heard of the move.
    const auto selectAll = [&next] {
        if (next.kind == Kind::Field)
            if (const std::shared_ptr<TextField> field = next.field.lock())
                field->setSelection(0, field->content().size());
    };
    FocusState& focus = ctx->focus;
    // A target whose kind is set but which counts as empty has lost its object. It skips the
    // comparison below, so that moving to nothing still clears it and tells the listeners.
    const bool lost = focus.target.kind != Kind::None && focus.target.empty();
    if (!lost && focus.target.sameAs(next)) {
        selectAll();
        return;
    }
    // Copied because the next line overwrites the stored target. The new focus and its highlight
    // are in place before any script runs, so handlers that ask for the focus see the new one.
    const FocusTarget old = focus.target;
    focus.target = next.empty() ? FocusTarget{} : next;
    updateHighlight(vm);
    // Both objects are fetched before the handlers run, so all of the calls below report the same
    // pair even if a handler moves the focus or removes a clip.
    const Value oldObject = focusObject(vm, old);
    const Value newObject = focusObject(vm, focus.target);
    // The earlier value is put back afterwards, so a move made inside a handler does not clear the
    // flag while the outer move is still running.
    const bool outerMove = std::exchange(focus.moving, true);
    callFocusHandler(vm, oldObject.object(), "onKillFocus", newObject);
    callFocusHandler(vm, newObject.object(), "onSetFocus", oldObject);
    tellSelectionListeners(vm, oldObject, newObject);
    ctx->focus.moving = outerMove;
    // The text length is read only now, so text changed by a handler is selected in full.
    selectAll();
}

void hoverFocused(Vm& vm, const FocusTarget& target) {
    RunContext* ctx = vm.runContext();
    if (ctx && ctx->focus.hover)
        ctx->focus.hover(target);
}

std::optional<Rect> focusRectangle(Vm& vm) {
    const RunContext* ctx = vm.runContext();
    if (!ctx || ctx->focus.highlight != FocusHighlight::Shown || ctx->focus.target.empty())
        return std::nullopt;
    // The box is measured again at each call, so the rectangle follows an object that has moved
    // since it took the focus.
    const Rect box = stageBounds(vm, ctx->focus.target);
    if (!hasBounds(box))
        return std::nullopt;
    return box;
}

void dropLostFocus(Vm& vm) {
    const RunContext* ctx = vm.runContext();
    if (!ctx || ctx->focus.target.kind == Kind::None)
        return;
    // An ordinary move to an empty target is used, so the Selection listeners hear of the loss, as
    // does the old object if it still exists.
    if (!stillShown(ctx->focus.target))
        moveFocus(vm, {});
}

} // namespace swf::avm1
