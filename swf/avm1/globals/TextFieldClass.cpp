// TextField and TextFormat: the formats of a field's characters as scripts
// read and change them, and MovieClip.createTextField.

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/TextFieldObject.h"
#include "swf/avm1/TextFormatValues.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/avm1/globals/TextFormatObject.h"
#include "swf/player/Clip.h"
#include "swf/player/TextField.h"
#include "swf/text/Utf8.h"

#include <cmath>
#include <optional>

namespace swf::avm1 {

namespace {

// Lets scripts read and change the formatting of text fields, and create, edit, name and remove
// the fields themselves. One table, kFormatProperties, ties each property name to a reader from
// TextStyle and a writer into it; building a format object walks the readers, applying one walks
// the writers and skips null or undefined. The four format methods first resolve `this` to a live
// field and give undefined when there is none. Depths are shared state with the clip's display
// list, where this offset shifts them: createTextField adds it and getDepth takes it off, so
// script depth 1 is stored as 16385.
constexpr std::int32_t kDepthOffset = 16384;

using text::TextStyle;

// What one TextFormat property reads from a style and writes into it.
struct FormatProperty {
    // The script-side property name, used as the key for both get and set on format objects.
    const char* name;
    // Gets no Vm, so it can only build plain values; tabStops needs an array and is therefore
    // handled outside the table.
    Value (*read)(const TextStyle&);
    // Converts the script value itself, which can call back into script when the value is an
    // object. The numeric and align writers leave the style as it was when the value is unusable.
    void (*write)(Vm&, const Value&, TextStyle&);
};

Value px(Twips t) {
    return Value(pixelsOfTwips(t));
}

// Nothing comes back for NaN or infinity, so callers keep the old value instead of storing a
// meaningless length.
std::optional<Twips> twipsFrom(Vm& vm, const Value& v) {
    const double n = vm.toNumber(v);
    if (!std::isfinite(n))
        return std::nullopt;
    // The clamp comes before the cast, since converting an out-of-range double to an integer is
    // undefined. Scaling also comes before the cast, so half pixels survive: at 20 twips to the
    // pixel, 12.5 becomes 250.
    return static_cast<Twips>(std::clamp(n, -1e6, 1e6) * kTwipsPerPixel);
}

// Table order is the order in which properties are read, converted and set. Sizes, margins and
// blockIndent are floored at zero, while indent, leading and letterSpacing may go negative.
const FormatProperty kFormatProperties[] = {
    {"font", [](const TextStyle& s) { return Value(s.font); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.font = vm.toString(v); }},
    {"size", [](const TextStyle& s) { return px(s.size); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.size = std::max<Twips>(0, *t);
     }},
    {"color", [](const TextStyle& s) { return Value(colorNumber(s.color)); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         const double n = vm.toNumber(v);
         if (!std::isfinite(n))
             return;
         // Going through a signed 64-bit integer lets negative numbers wrap to their low 32 bits:
         // -1 gives 0xFFFFFFFF, which is white. Bits above the low 24 are dropped and alpha is
         // fixed at 255, so 0xFF8000 becomes 255, 128, 0.
         const auto rgb = static_cast<std::uint32_t>(static_cast<std::int64_t>(n));
         s.color = Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb), 255};
     }},
    {"bold", [](const TextStyle& s) { return Value(s.bold); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.bold = vm.toBoolean(v); }},
    {"italic", [](const TextStyle& s) { return Value(s.italic); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.italic = vm.toBoolean(v); }},
    {"underline", [](const TextStyle& s) { return Value(s.underline); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.underline = vm.toBoolean(v); }},
    {"url", [](const TextStyle& s) { return Value(s.url); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.url = vm.toString(v); }},
    {"target", [](const TextStyle& s) { return Value(s.target); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.target = vm.toString(v); }},
    {"align", [](const TextStyle& s) { return Value(alignScriptName(s.align)); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         const std::string a = vm.toString(v);
         // The match is exact and case-sensitive; any other string, "Left" included, keeps the
         // current alignment.
         if (a == "left")
             s.align = TextAlign::Left;
         else if (a == "right")
             s.align = TextAlign::Right;
         else if (a == "center")
             s.align = TextAlign::Center;
         else if (a == "justify")
             s.align = TextAlign::Justify;
     }},
    {"leftMargin", [](const TextStyle& s) { return px(s.leftMargin); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.leftMargin = std::max<Twips>(0, *t);
     }},
    {"rightMargin", [](const TextStyle& s) { return px(s.rightMargin); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.rightMargin = std::max<Twips>(0, *t);
     }},
    // The indent is whole pixels, rounded half to even.
    {"indent", [](const TextStyle& s) { return Value(std::nearbyint(pixelsOfTwips(s.indent))); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         const double n = vm.toNumber(v);
         // Rounding happens before scaling, so the stored indent is a whole number of pixels: 2.5
         // becomes 2 and 3.5 becomes 4.
         if (std::isfinite(n))
             s.indent =
                 static_cast<Twips>(std::nearbyint(std::clamp(n, -1e6, 1e6))) * kTwipsPerPixel;
     }},
    {"leading", [](const TextStyle& s) { return px(s.leading); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.leading = *t;
     }},
    {"blockIndent", [](const TextStyle& s) { return px(s.blockIndent); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.blockIndent = std::max<Twips>(0, *t);
     }},
    {"bullet", [](const TextStyle& s) { return Value(s.bullet); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.bullet = vm.toBoolean(v); }},
    {"letterSpacing", [](const TextStyle& s) { return px(s.letterSpacing); },
     [](Vm& vm, const Value& v, TextStyle& s) {
         if (const auto t = twipsFrom(vm, v))
             s.letterSpacing = *t;
     }},
    {"kerning", [](const TextStyle& s) { return Value(s.kerning); },
     [](Vm& vm, const Value& v, TextStyle& s) { s.kerning = vm.toBoolean(v); }},
};

// A new TextFormat, every property null, as `new TextFormat()` makes it.
Object* newFormat(Vm& vm) {
    // The prototype is looked up through the global TextFormat at each call, so the object follows
    // whatever scripts have put there. The constructor itself is not run, which is why the nulls
    // are set below.
    Object* proto = nullptr;
    const Value constructor = vm.global()->get("TextFormat");
    if (constructor.isObject())
        proto = constructor.object()->get("prototype").object();
    // When no prototype was found, the object keeps the one newObject gave it.
    Object* format = vm.newObject();
    if (proto)
        format->setProto(proto);
    for (const FormatProperty& p : kFormatProperties)
        format->set(p.name, Value::null());
    format->set("tabStops", Value::null());
    return format;
}

// Builds a new array at each call, in pixels, so a script that alters the result does not alter
// the style.
Value tabStopsOf(Vm& vm, const TextStyle& style) {
    std::vector<Value> stops;
    for (const Twips stop : style.tabStops)
        stops.push_back(px(stop));
    return Value(vm.newArray(std::move(stops)));
}

// A format a field gives: every block of text displays as a block.
Object* fieldFormat(Vm& vm) {
    Object* format = newFormat(vm);
    format->set("display", Value("block"));
    return format;
}

// The properties the characters [begin, end) share; the others stay null,
// as all do for no characters at all.
Object* describe(Vm& vm, const TextField& field, std::size_t begin, std::size_t end) {
    Object* format = fieldFormat(vm);
    const text::StyledText& content = field.content();
    // The end is cut to the text before the emptiness test, because rangeOf can return an end one
    // past the last character.
    end = std::min(end, content.size());
    if (begin >= end)
        return format;
    // The first character's value is the candidate and the scan stops at the first mismatch. For
    // sizes 12, 12, 14 the size stays null, while a font common to all three is reported.
    for (const FormatProperty& p : kFormatProperties) {
        const Value first = p.read(content.styleAt(begin));
        bool same = true;
        for (std::size_t i = begin + 1; i < end && same; ++i)
            same = vm.strictEquals(p.read(content.styleAt(i)), first);
        format->set(p.name, same ? first : Value::null());
    }
    // Tab stops are compared as style data, not as script values: two separately built arrays
    // would never be strictly equal.
    bool sameStops = true;
    for (std::size_t i = begin + 1; i < end && sameStops; ++i)
        sameStops = content.styleAt(i).tabStops == content.styleAt(begin).tabStops;
    if (sameStops)
        format->set("tabStops", tabStopsOf(vm, content.styleAt(begin)));
    return format;
}

} // namespace

// Has external linkage because getTextExtent uses it too. It changes `style` in place, so the
// caller chooses the starting values that unset properties keep. Property reads and conversions
// can run script code here, so do not call it once per character.
void applyTextFormat(Vm& vm, Object* format, TextStyle& style) {
    for (const FormatProperty& p : kFormatProperties) {
        const Value v = format->get(p.name);
        if (!v.isNullish())
            p.write(vm, v, style);
    }
}

namespace {

// Gives null both for a null `self` and for an object of another kind, since a script can call
// these methods on anything; callers must test the result.
TextFieldObject* fieldObject(Object* self) {
    return dynamic_cast<TextFieldObject*>(self);
}

// The range an optional (begin, end) pair names; one index names one character.
std::pair<std::size_t, std::size_t> rangeOf(Vm& vm, std::span<const Value> args, std::size_t count,
                                            std::size_t length) {
    // NaN and infinity take the fallback, negatives become 0, larger numbers become the length,
    // and fractions are cut, so 2.9 is index 2.
    auto index = [&](const Value& v, std::size_t fallback) {
        const double n = vm.toNumber(v);
        if (!std::isfinite(n))
            return fallback;
        return static_cast<std::size_t>(std::clamp(n, 0.0, static_cast<double>(length)));
    };
    // `count` is the number of leading arguments that are indices, which can be less than
    // args.size(): setTextFormat has its format at the end. No indices means the whole text.
    if (count == 0)
        return {0, length};
    const std::size_t begin = index(args[0], 0);
    // A lone index equal to the length 5 gives {5, 6}, so the end is not bounded by the text here.
    if (count == 1)
        return {begin, begin + 1};
    // The end never falls below the begin. With length 5, (-2, 9) gives {0, 5} and (3, 1) gives
    // the empty {3, 3}.
    return {begin, std::max(begin, index(args[1], length))};
}

Value getTextFormat(Vm& vm, Object* self, std::span<const Value> args) {
    TextFieldObject* object = fieldObject(self);
    TextField* field = object ? object->field() : nullptr;
    if (!field)
        return {};
    // Arguments after the second are ignored.
    const auto [begin, end] =
        rangeOf(vm, args, std::min<std::size_t>(args.size(), 2), field->content().size());
    return describe(vm, *field, begin, end);
}

Value setTextFormat(Vm& vm, Object* self, std::span<const Value> args) {
    TextFieldObject* object = fieldObject(self);
    TextField* field = object ? object->field() : nullptr;
    if (!field || args.empty())
        return {};
    // The format is the last argument whatever the count, so (format), (index, format) and (begin,
    // end, format) all work; a last argument that is not an object changes nothing.
    Object* format = args.back().isObject() ? args.back().object() : nullptr;
    if (!format)
        return {};
    const auto [begin, end] = rangeOf(vm, args, args.size() - 1, field->content().size());
    // Every property is read and made primitive once, so restyling each
    // character runs no scripts.
    std::vector<std::pair<const FormatProperty*, Value>> given;
    // Null and undefined properties are left out of the list, so the characters keep their own
    // values for those. The stored pointers stay valid because the table is static.
    for (const FormatProperty& p : kFormatProperties) {
        const Value v = format->get(p.name);
        if (!v.isNullish())
            given.emplace_back(&p, vm.toPrimitive(v));
    }
    // Each character's style is edited on its own, so characters that differ in an unset property
    // still differ afterwards.
    field->restyle(begin, end, [&vm, &given](TextStyle& s) {
        for (const auto& [p, v] : given)
            p->write(vm, v, s);
    });
    // Set only after restyling; the early returns above leave the flag alone.
    if (RunContext* ctx = vm.runContext())
        ctx->changed = true;
    return {};
}

Value setNewTextFormat(Vm& vm, Object* self, std::span<const Value> args) {
    TextFieldObject* object = fieldObject(self);
    TextField* field = object ? object->field() : nullptr;
    const Value format = arg(args, 0);
    if (!field || !format.isObject())
        return {};
    // Starts from a copy of the current style for new text, so a format with only bold set changes
    // bold and keeps the font, size and the rest.
    TextStyle style = field->newTextStyle();
    applyTextFormat(vm, format.object(), style);
    field->setNewTextStyle(style);
    return {};
}

Value getNewTextFormat(Vm& vm, Object* self, std::span<const Value>) {
    TextFieldObject* object = fieldObject(self);
    TextField* field = object ? object->field() : nullptr;
    if (!field)
        return {};
    // A single style is read, so unlike describe no property turns null because characters
    // disagree.
    Object* format = fieldFormat(vm);
    for (const FormatProperty& p : kFormatProperties)
        format->set(p.name, p.read(field->newTextStyle()));
    format->set("tabStops", tabStopsOf(vm, field->newTextStyle()));
    return format;
}

Value constructFormat(Vm& vm, Object* self, std::span<const Value> args) {
    if (!self)
        return {};
    // Nulls go in first, so properties without an argument are later skipped when the format is
    // applied.
    for (const FormatProperty& p : kFormatProperties)
        self->set(p.name, Value::null());
    self->set("tabStops", Value::null());
    static constexpr const char* kOrder[] = {
        "font",   "size",  "color",      "bold",        "italic", "underline", "url",
        "target", "align", "leftMargin", "rightMargin", "indent", "leading"};
    // Arguments are positional and stored unconverted; conversion waits until the format is
    // applied. new TextFormat("Arial", 12) sets font and size only, and arguments past the
    // thirteenth are ignored.
    for (std::size_t i = 0; i < args.size() && i < std::size(kOrder); ++i)
        self->set(kOrder[i], args[i]);
    (void)vm;
    return {};
}

// Sets nothing up on the object; a working field is made by createTextField on a clip.
Value constructField(Vm&, Object*, std::span<const Value>) {
    return {};
}

Value createTextField(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = clipOf(Value(self));
    RunContext* ctx = vm.runContext();
    // All six arguments are required: name, depth, x, y, width and height.
    if (!clip || !ctx || args.size() < 6)
        return {};
    std::string name = vm.toString(args[0]);
    // Whole numbers only: createTextField(…, 2.1, 3.9, …) puts the field at
    // (2, 3); a negative size makes the box reach left or up from there.
    double numbers[5];
    // numbers[i] holds args[i + 1], because the name comes first. The clamp keeps the later
    // scaling to twips and the depth offset within 32 bits: 10,000,000 pixels are 200,000,000
    // twips.
    for (std::size_t i = 0; i < 5; ++i)
        numbers[i] = std::clamp(static_cast<double>(vm.toInt32(args[i + 1])), -1e7, 1e7);
    const auto depth = static_cast<std::int32_t>(numbers[0]) + kDepthOffset;
    const auto w = static_cast<Twips>(numbers[3] * kTwipsPerPixel);
    const auto h = static_cast<Twips>(numbers[4] * kTwipsPerPixel);
    // The box is relative to the field's own origin and must keep min before max. A width of -100
    // pixels spans -2000 to 0 twips, which extends the box leftward.
    const Rect box{std::min<Twips>(0, w), std::max<Twips>(0, w), std::min<Twips>(0, h),
                   std::max<Twips>(0, h)};
    const auto field = clip->createTextField(std::move(name), depth, box, *ctx);
    if (!field)
        return {};
    // Position belongs to the display list entry, not to the box, so it can be set only once the
    // clip has placed the field.
    if (DisplayObject* entry = clip->entryOf(*field)) {
        entry->placement.matrix.tx = std::trunc(numbers[1] * kTwipsPerPixel);
        entry->placement.matrix.ty = std::trunc(numbers[2] * kTwipsPerPixel);
    }
    Object* object = textFieldObject(vm, *clip, field);
    // Movies before version 8 get nothing back.
    return vm.swfVersion() >= 8 ? Value(object) : Value();
}

// The selection's text becomes the one given, in the new text format,
// focused or not; the caret goes after it.
Value replaceSel(Vm& vm, Object* self, std::span<const Value> args) {
    TextFieldObject* object = fieldObject(self);
    TextField* field = object ? object->field() : nullptr;
    if (!field || args.empty())
        return {};
    // The replacement must come before textChanged, so that the notice is given with the new text
    // in place.
    field->replaceSelection(text::decodeUtf8(vm.toString(args[0])));
    object->textChanged();
    return {};
}

Value removeTextField(Vm& vm, Object* self, std::span<const Value>) {
    if (self)
        removeTextFieldByScript(vm, self);
    return {};
}

Value getDepth(Vm&, Object* self, std::span<const Value>) {
    TextFieldObject* object = fieldObject(self);
    Clip* parent = object ? object->parent() : nullptr;
    DisplayObject* entry = object ? object->entry() : nullptr;
    if (!parent || !entry)
        return {};
    // Depth is the key of the display list, so the entry is found by address. The loop has to bind
    // by reference, as the address of a copy would never match.
    for (const auto& [depth, placed] : parent->displayList())
        if (&placed == entry)
            return static_cast<double>(depth - kDepthOffset);
    return {};
}

// A field reads as its path, as clips do: "_level0.form.name".
Value fieldToString(Vm&, Object* self, std::span<const Value>) {
    TextFieldObject* object = fieldObject(self);
    Clip* parent = object ? object->parent() : nullptr;
    DisplayObject* entry = object ? object->entry() : nullptr;
    if (!parent || !entry)
        return {};
    // The name comes from the display list entry, so a field without a parent or an entry has no
    // path and gives undefined.
    return Value(dotPath(*parent) + "." + entry->placement.name);
}

} // namespace

// The MovieClip prototype is taken from vm.protos(), so it has to be set up before this runs.
void installTextFieldClass(Vm& vm) {
    Object* prototype = vm.newObject();
    vm.defineClass("TextField", prototype, constructField, constructField);
    vm.defineMethod(prototype, "getTextFormat", getTextFormat);
    vm.defineMethod(prototype, "setTextFormat", setTextFormat);
    vm.defineMethod(prototype, "getNewTextFormat", getNewTextFormat);
    vm.defineMethod(prototype, "setNewTextFormat", setNewTextFormat);
    vm.defineMethod(prototype, "replaceSel", replaceSel);
    vm.defineMethod(prototype, "removeTextField", removeTextField);
    vm.defineMethod(prototype, "getDepth", getDepth);
    vm.defineMethod(prototype, "toString", fieldToString);
    Object* formatPrototype = vm.newObject();
    vm.defineMethod(formatPrototype, "getTextExtent", getTextExtent);
    vm.defineClass("TextFormat", formatPrototype, constructFormat, constructFormat);
    // Movies below version 6 do not get the method at all, so a script there finds nothing under
    // that name.
    if (vm.swfVersion() >= 6)
        vm.defineMethod(vm.protos().movieClip, "createTextField", createTextField);
}

} // namespace swf::avm1
