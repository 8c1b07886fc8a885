// TextField.StyleSheet: named styles, each an object of CSS properties in
// the scripts' form ({fontSize: "12", color: "#FF0000"}), kept in the
// sheet's hidden _css object as the reference's own script keeps them.

#include "swf/avm1/Object.h"
#include "swf/avm1/StyleSheetRules.h"
#include "swf/avm1/TextFormatValues.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"

#include <algorithm>

namespace swf::avm1 {

namespace {

// Implements the style sheet class on top of ordinary script objects: setStyle and parseCSS fill
// the store, getStyle and getStyleNames read it, and clear swaps in an empty one. No parsed form
// is kept beside it. When native rules are needed, styleSheetRules turns each stored object into
// declarations and then into a text style, and transform takes the same path for a single style to
// fill a TextFormat.
constexpr const char* kStore = "_css";

// With `make` false a sheet without a store gives null and stays untouched, which suits the
// readers; with `make` true an empty store is added. A _css that holds something other than an
// object counts as missing and is replaced.
Object* store(Vm& vm, Object* sheet, bool make) {
    if (!sheet)
        return nullptr;
    const Value held = sheet->get(kStore);
    if (held.isObject())
        return held.object();
    if (!make)
        return nullptr;
    Object* made = vm.newObject();
    sheet->define(kStore, Value(made), flag::kDontEnum);
    return made;
}

// A style object as the sheet hands it out and keeps it: a copy, so
// changing one never changes the other.
Value copyOf(Vm& vm, const Value& style) {
    // A value that is no object passes through, so getStyle answers undefined for a name the store
    // lacks.
    Object* source = style.object();
    if (!source)
        return style;
    Object* copy = vm.newObject();
    for (const std::string& key : source->enumerableKeys())
        copy->set(key, source->get(key));
    return Value(copy);
}

// Property names go through unchanged in the scripts' spelling, while values become text: a
// fontSize of the number 12 is handed on as "12".
text::CssDeclarations declarationsOf(Vm& vm, Object* style) {
    text::CssDeclarations declarations;
    for (const std::string& key : style->enumerableKeys())
        declarations.emplace_back(key, vm.toString(style->get(key)));
    return declarations;
}

// Gives a new sheet its empty store; a store that is already there is kept.
Value construct(Vm& vm, Object* self, std::span<const Value>) {
    if (self)
        store(vm, self, true);
    return {};
}

Value getStyle(Vm& vm, Object* self, std::span<const Value> args) {
    Object* styles = store(vm, self, false);
    if (!styles)
        return {};
    return copyOf(vm, styles->get(vm.toString(arg(args, 0))));
}

// An object replaces the whole earlier style instead of merging with it. Anything else, null or a
// missing argument included, removes the name.
Value setStyle(Vm& vm, Object* self, std::span<const Value> args) {
    Object* styles = store(vm, self, true);
    if (!styles)
        return {};
    const std::string name = vm.toString(arg(args, 0));
    const Value style = arg(args, 1);
    if (style.isObject())
        styles->set(name, copyOf(vm, style));
    else
        styles->remove(name);
    return {};
}

// The names in the order a for..in over the styles visits them.
Value getStyleNames(Vm& vm, Object* self, std::span<const Value>) {
    std::vector<Value> names;
    if (Object* styles = store(vm, self, false)) {
        std::vector<std::string> keys = styles->enumerableKeys();
        // The for..in order is the reverse of enumerableKeys: keys a, b, c are returned as c, b,
        // a.
        std::reverse(keys.begin(), keys.end());
        for (std::string& key : keys)
            names.emplace_back(std::move(key));
    }
    return Value(vm.newArray(std::move(names)));
}

// Puts a new object in place of the store instead of emptying the old one, so a script still
// holding the old _css keeps its styles.
Value clear(Vm& vm, Object* self, std::span<const Value>) {
    if (self)
        self->define(kStore, Value(vm.newObject()), flag::kDontEnum);
    return {};
}

// The text is parsed before any style is written, so a failed parse answers false with the held
// styles as they were. On success the rules add to the sheet: a selector already present has its
// style replaced whole, and other names stay.
Value parseCss(Vm& vm, Object* self, std::span<const Value> args) {
    const auto rules = text::parseCss(vm.toString(arg(args, 0)));
    Object* styles = store(vm, self, true);
    if (!rules || !styles)
        return Value(false);
    for (const text::CssRule& rule : *rules) {
        Object* style = vm.newObject();
        for (const auto& [name, value] : rule.declarations)
            style->set(name, Value(value));
        styles->set(rule.selector, Value(style));
    }
    return Value(true);
}

// A TextFormat with what the style sets; the rest stays null.
Value transform(Vm& vm, Object*, std::span<const Value> args) {
    Object* source = arg(args, 0).object();
    if (!source)
        return Value::null();
    const text::CssStyle style = text::styleFrom(declarationsOf(vm, source));
    // Looks the class up by its global name, which a script can reassign; if constructing it
    // yields no object, the answer is null.
    const Value made = vm.construct(vm.global()->get("TextFormat"), {});
    Object* format = made.object();
    if (!format)
        return Value::null();
    // Tests whether the style has the property at all, not its value, so a bold that is set to
    // false is still written. Properties the style lacks keep what the constructor gave them.
    const auto put = [format](const char* name, const auto& value, auto convert) {
        if (value)
            format->set(name, convert(*value));
    };
    const auto same = [](const auto& v) { return Value(v); };
    // Lengths in the parsed style are twips, while a TextFormat counts pixels: 240 twips become
    // 12.
    const auto pixels = [](Twips t) { return Value(pixelsOfTwips(t)); };
    const auto color = [](Rgba c) { return Value(colorNumber(c)); };
    put("font", style.font, same);
    put("size", style.size, pixels);
    put("color", style.color, color);
    put("bold", style.bold, same);
    put("italic", style.italic, same);
    put("underline", style.underline, same);
    put("kerning", style.kerning, same);
    put("letterSpacing", style.letterSpacing, pixels);
    put("leading", style.leading, pixels);
    put("leftMargin", style.leftMargin, pixels);
    put("rightMargin", style.rightMargin, pixels);
    put("indent", style.indent, pixels);
    put("align", style.align, [](TextAlign a) { return Value(alignScriptName(a)); });
    return made;
}

} // namespace

// Builds a separate set of rules on each call, so a later change to the sheet shows only after
// calling again. A value that is no object gives null, but an object without a store gives an
// empty set. Entries that are not objects are skipped.
std::shared_ptr<const text::StyleSheet> styleSheetRules(Vm& vm, const Value& sheet) {
    Object* object = sheet.object();
    if (!object)
        return nullptr;
    auto rules = std::make_shared<text::StyleSheet>();
    if (Object* styles = store(vm, object, false))
        for (const std::string& name : styles->enumerableKeys())
            if (Object* style = styles->get(name).object())
                rules->set(name, text::styleFrom(declarationsOf(vm, style)));
    return rules;
}

void installStyleSheetClass(Vm& vm) {
    // The class hangs off TextField, so that global has to exist before this runs; otherwise
    // nothing is installed.
    Object* textField = vm.global()->get("TextField").object();
    if (!textField)
        return;
    Object* prototype = vm.newObject();
    NativeFunction* constructor = vm.newNative(construct, construct);
    constructor->define("prototype", Value(prototype), flag::kDontEnum | flag::kDontDelete);
    prototype->define("constructor", Value(constructor), flag::kDontEnum);
    textField->define("StyleSheet", Value(constructor), flag::kDontEnum);
    vm.defineMethod(prototype, "getStyle", getStyle);
    vm.defineMethod(prototype, "setStyle", setStyle);
    vm.defineMethod(prototype, "getStyleNames", getStyleNames);
    vm.defineMethod(prototype, "clear", clear);
    vm.defineMethod(prototype, "parseCSS", parseCss);
    vm.defineMethod(prototype, "transform", transform);
}

} // namespace swf::avm1
