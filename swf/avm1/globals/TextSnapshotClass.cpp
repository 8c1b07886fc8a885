// TextSnapshot: the static text of a clip, read as it was when the snapshot
// was taken (new TextSnapshot(clip), clip.getTextSnapshot()), with a
// selection of its own.

#include "swf/avm1/CaseMapping.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"
#include "swf/player/StaticTextSnapshot.h"
#include "swf/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace swf::avm1 {

namespace {

// Holds a copy of a clip's static text plus one selection flag per character, and answers script
// queries on both. Both `new` and clip.getTextSnapshot() allocate this type and fill it through
// take, which sets text and flags together. The query methods go through readable, which gives
// null unless there is text, and then return undefined. Positions count whole characters, not
// UTF-8 bytes, and ranges are half open. The flags must stay as long as the text, because methods
// index one by positions taken from the other.
class TextSnapshotObject final : public Object {
  public:
    TextSnapshotObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Other) {}
    // Nothing when the snapshot was taken of something not a clip.
    std::optional<StaticTextSnapshot> text;
    std::vector<bool> selected;
};

// The snapshot a method was called on when it holds text: one of a clip
// without static text, or of no clip, reads as nothing.
TextSnapshotObject* readable(Object* self) {
    // The cast also rejects null and foreign objects, so callers may use `text` without testing it
    // again.
    auto* object = dynamic_cast<TextSnapshotObject*>(self);
    return object && object->text && !object->text->chars.empty() ? object : nullptr;
}

void take(Vm& vm, TextSnapshotObject& into, const Value& target) {
    Clip* clip = clipOf(target);
    RunContext* ctx = vm.runContext();
    // With no clip or no run context the object is left as it was; for a new one that means no
    // text, which readable turns away.
    if (!clip || !ctx)
        return;
    // Characters are resolved against the clip's own dictionary when it has one, otherwise against
    // the running movie.
    into.text = staticTextOf(*clip, clip->dictionary() ? *clip->dictionary() : ctx->movie);
    // Sized from the text just stored, so it must follow that line; it also clears any earlier
    // selection.
    into.selected.assign(into.text->chars.size(), false);
}

// Handed to defineClass so that `new` makes this type; on a plain object the casts in construct
// and readable would fail.
Object* allocate(Vm& vm, Object* prototype) {
    return vm.heap().make<TextSnapshotObject>(vm, prototype);
}

Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    // When called on an object of another kind it does nothing.
    if (auto* snapshot = dynamic_cast<TextSnapshotObject*>(self))
        take(vm, *snapshot, arg(args, 0));
    return {};
}

// [begin, end) of the text from two arguments, clamped to it.
std::pair<std::size_t, std::size_t> range(Vm& vm, std::span<const Value> args, std::size_t size) {
    // Clamps while still a double, so a negative number never reaches the unsigned cast, where it
    // would be out of range.
    const auto clamp = [size](double n) {
        return static_cast<std::size_t>(std::clamp(n, 0.0, static_cast<double>(size)));
    };
    const std::size_t begin = clamp(vm.toInt32(arg(args, 0)));
    // A reversed pair gives an empty range at begin: with size 5, (3, 1) is {3, 3} and (-2, 9) is
    // {0, 5}.
    const std::size_t end = std::max(begin, clamp(vm.toInt32(arg(args, 1))));
    return {begin, end};
}

// `only`, when given, is a mask indexed like the text and must reach at least to `end`.
std::string textBetween(const StaticTextSnapshot& text, std::size_t begin, std::size_t end,
                        bool lineEndings, const std::vector<bool>* only = nullptr) {
    std::u32string out;
    for (std::size_t i = begin; i < end; ++i) {
        if (only && !(*only)[i])
            continue;
        // The break goes before a character that starts a line, but not before the first one
        // written. For lines "ab" and "cd", the range 0 to 4 gives "ab", a newline and "cd", while
        // 2 to 4 gives just "cd".
        if (lineEndings && text.startsLine[i] && !out.empty())
            out.push_back(U'\n');
        out.push_back(text.chars[i]);
    }
    return text::encodeUtf8(out);
}

Value getCount(Vm&, Object* self, std::span<const Value>) {
    const TextSnapshotObject* object = readable(self);
    return object ? Value(static_cast<double>(object->text->chars.size())) : Value();
}

// getText(begin, end, includeLineEndings).
Value getText(Vm& vm, Object* self, std::span<const Value> args) {
    const TextSnapshotObject* object = readable(self);
    if (!object)
        return {};
    const auto [begin, end] = range(vm, args, object->text->chars.size());
    return Value(textBetween(*object->text, begin, end, vm.toBoolean(arg(args, 2))));
}

// findText(begin, text, caseSensitive): where the text first shows at or
// after `begin`, or -1.
Value findText(Vm& vm, Object* self, std::span<const Value> args) {
    const TextSnapshotObject* object = readable(self);
    if (!object)
        return {};
    const double from = std::max(0, vm.toInt32(arg(args, 0)));
    std::u32string wanted = text::decodeUtf8(vm.toString(arg(args, 1)));
    // A copy, so lowering the case below leaves the snapshot's text as it was.
    std::u32string haystack = object->text->chars;
    // Case is folded in both strings, one character for one, so positions in the folded text are
    // still positions in the original.
    if (!vm.toBoolean(arg(args, 2)))
        for (std::u32string* s : {&wanted, &haystack})
            for (char32_t& c : *s)
                c = static_cast<char32_t>(toLowerChar(c));
    // A start equal to the length still goes on to the search, where only an empty string can
    // match.
    if (from > static_cast<double>(haystack.size()))
        return Value(-1);
    // In "Hello hello", searching for "hello" from 0 gives 6 when case counts and 0 when it does
    // not.
    const std::size_t at = haystack.find(wanted, static_cast<std::size_t>(from));
    return Value(at == std::u32string::npos ? -1.0 : static_cast<double>(at));
}

// setSelected(begin, end, select).
Value setSelected(Vm& vm, Object* self, std::span<const Value> args) {
    TextSnapshotObject* object = readable(self);
    if (!object)
        return {};
    const auto [begin, end] = range(vm, args, object->selected.size());
    // Only flags inside the range change, so repeated calls can build a selection out of separate
    // pieces.
    std::fill(object->selected.begin() + static_cast<std::ptrdiff_t>(begin),
              object->selected.begin() + static_cast<std::ptrdiff_t>(end),
              vm.toBoolean(arg(args, 2)));
    return {};
}

// getSelected(begin, end): whether any character between them is selected.
Value getSelected(Vm& vm, Object* self, std::span<const Value> args) {
    const TextSnapshotObject* object = readable(self);
    if (!object)
        return {};
    const auto [begin, end] = range(vm, args, object->selected.size());
    // An empty range gives false.
    return Value(std::any_of(object->selected.begin() + static_cast<std::ptrdiff_t>(begin),
                             object->selected.begin() + static_cast<std::ptrdiff_t>(end),
                             [](bool b) { return b; }));
}

// getSelectedText(includeLineEndings).
Value getSelectedText(Vm& vm, Object* self, std::span<const Value> args) {
    const TextSnapshotObject* object = readable(self);
    if (!object)
        return {};
    // Walks the whole text with the flags as the mask, so separate selected pieces are joined in
    // text order.
    return Value(textBetween(*object->text, 0, object->text->chars.size(),
                             vm.toBoolean(arg(args, 0)), &object->selected));
}

Value getTextSnapshot(Vm& vm, Object* self, std::span<const Value>) {
    if (!thisClip(self))
        return {};
    const Value constructor = vm.global()->get("TextSnapshot");
    // The constructor is not run here, so the prototype is fetched by hand; it is null if
    // TextSnapshot is no longer an object.
    Object* prototype =
        constructor.isObject() ? constructor.object()->get("prototype").object() : nullptr;
    // The static cast holds because allocate makes exactly this type.
    auto* snapshot = static_cast<TextSnapshotObject*>(allocate(vm, prototype));
    take(vm, *snapshot, Value(self));
    return Value(snapshot);
}

} // namespace

void installTextSnapshotClass(Vm& vm) {
    Object* prototype = vm.newObject();
    // Passing allocate here is what gives construct an object with room for the text and flags.
    vm.defineClass("TextSnapshot", prototype, construct, construct, allocate);
    vm.defineMethod(prototype, "getCount", getCount);
    vm.defineMethod(prototype, "getText", getText);
    vm.defineMethod(prototype, "findText", findText);
    vm.defineMethod(prototype, "setSelected", setSelected);
    vm.defineMethod(prototype, "getSelected", getSelected);
    vm.defineMethod(prototype, "getSelectedText", getSelectedText);
    // The clip method is added only if the MovieClip prototype already exists, so that class
    // should be set up first.
    if (Object* movieClip = vm.protos().movieClip)
        vm.defineMethod(movieClip, "getTextSnapshot", getTextSnapshot);
}

} // namespace swf::avm1
