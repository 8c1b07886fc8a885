/*
 * Presents a player TextField to scripts as an object whose built-in properties are computed on
 * access. Reads and writes try the text and settings names first, then the display names, which
 * work on the field's entry in its parent clip's list; a false result means the name was not
 * handled here. The field and clip are held weakly, so each access must cope with either being
 * gone, while the field points back at its one script object. Changes are flagged on the run
 * context, and new text is also stored in the bound variable. The free functions below create that
 * object, keep it rooted, tell its listeners of events and remove the field.
 */
#include "swf/avm1/TextFieldObject.h"

#include "swf/avm1/ButtonObject.h"
#include "swf/avm1/Heap.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/PlacedProperties.h"
#include "swf/avm1/StyleSheetRules.h"
#include "swf/avm1/TextFieldBinding.h"
#include "swf/avm1/TextFormatValues.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"
#include "swf/player/TextField.h"
#include "swf/text/Ascii.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace swf::avm1 {

namespace {

// Numbers scripts give for colours: 0xRRGGBB.
Rgba rgbOf(double number) {
    // Going through a signed 64-bit integer lets negative numbers wrap: -1 becomes 0xFFFFFFFF and
    // so white. Fractions and bits above the low 24 are dropped, and alpha is always 255.
    const auto rgb = static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
    return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
}

const char* autoSizeName(AutoSize size) {
    switch (size) {
    case AutoSize::Left:
        return "left";
    case AutoSize::Center:
        return "center";
    case AutoSize::Right:
        return "right";
    case AutoSize::None:
        break;
    }
    return "none";
}

// true means "left"; false and unknown names mean "none". Names are taken
// in any case.
AutoSize autoSizeFrom(Vm& vm, const Value& value) {
    // Booleans must be caught before the string conversion, since "true" matches none of the names
    // below and would end as None.
    if (value.isBoolean())
        return vm.toBoolean(value) ? AutoSize::Left : AutoSize::None;
    const std::string name = text::asciiLower(vm.toString(value));
    if (name == "left")
        return AutoSize::Left;
    if (name == "center")
        return AutoSize::Center;
    if (name == "right")
        return AutoSize::Right;
    return AutoSize::None;
}

// Converting NaN or an infinity to an integer is undefined in C++, so the numeric setters below
// ask this before they cast.
bool finite(double n) {
    return std::isfinite(n);
}

} // namespace

TextFieldObject::TextFieldObject(Vm& vm, Object* proto, std::weak_ptr<TextField> field,
                                 std::weak_ptr<Clip> parent)
    : Object(vm, proto, ObjectKind::Other), field_(std::move(field)), parent_(std::move(parent)) {}

TextFieldObject::~TextFieldObject() {
    // The field can outlive this object. Its back pointer is cleared only if it still points here,
    // so that an object set later is not forgotten.
    if (const auto f = field_.lock(); f && f->scriptObject() == this)
        f->setScriptObject(nullptr);
}

DisplayObject* TextFieldObject::entry() const {
    TextField* f = field();
    Clip* p = parent();
    return f && p ? p->entryOf(*f) : nullptr;
}

// Runs after the field already has its new text. storeTextFieldVariable records that text as the
// bound value before it sets the variable, so a later bind finds both equal and does not set the
// text again.
void TextFieldObject::textChanged() {
    if (RunContext* ctx = vm().runContext())
        ctx->changed = true;
    TextField* f = field();
    Clip* p = parent();
    if (f && p && !f->settings().variable.empty())
        storeTextFieldVariable(vm(), *p, *f);
}

bool TextFieldObject::getComputed(std::string_view name, Value& out) {
    TextField* f = field();
    // With the field gone no name is computed any more, and the object behaves like an ordinary
    // one.
    if (!f)
        return false;
    Vm& v = vm();
    const auto is = [&](std::string_view n) { return v.namesEqual(name, n); };
    const TextFieldSettings& s = f->settings();
    // A bound field reads its variable as it is now, not as the last frame
    // left it.
    if (!s.variable.empty() && (is("text") || is("htmlText") || is("length")))
        if (Clip* p = parent())
            bindTextField(v, *p, *f);
    // Settings that are absent read as null: an empty variable name, a maxChars of 0 and an unset
    // restrict. styleSheet gives back the object the script assigned, not the rules taken from it.
    // A name that matches nothing here is left to getDisplay, whose result decides whether it
    // counts as computed.
    if (is("text"))
        out = Value(f->text());
    else if (is("htmlText"))
        out = Value(f->htmlText());
    else if (is("styleSheet"))
        out = styleSheet_ ? Value(styleSheet_) : Value();
    else if (is("textColor"))
        out = colorNumber(f->newTextStyle().color); // what setTextFormat does not change
    else if (is("length"))
        out = static_cast<double>(f->content().size());
    else if (is("textWidth"))
        out = std::round(pixelsOfTwips(f->textWidth()));
    else if (is("textHeight"))
        out = std::round(pixelsOfTwips(f->textHeight()));
    else if (is("autoSize"))
        out = Value(autoSizeName(s.autoSize));
    else if (is("wordWrap"))
        out = s.wordWrap;
    else if (is("multiline"))
        out = s.multiline;
    else if (is("border"))
        out = s.border;
    else if (is("borderColor"))
        out = colorNumber(s.borderColor);
    else if (is("background"))
        out = s.background;
    else if (is("backgroundColor"))
        out = colorNumber(s.backgroundColor);
    else if (is("html"))
        out = s.html;
    else if (is("selectable"))
        out = s.selectable;
    else if (is("mouseWheelEnabled"))
        out = s.mouseWheelEnabled;
    else if (is("embedFonts"))
        out = s.embedFonts;
    else if (is("password"))
        out = s.password;
    else if (is("type"))
        out = Value(s.editable ? "input" : "dynamic");
    else if (is("variable"))
        out = s.variable.empty() ? Value::null() : Value(s.variable);
    else if (is("maxChars"))
        out = s.maxChars > 0 ? Value(static_cast<double>(s.maxChars)) : Value::null();
    else if (is("restrict"))
        out = s.restrict ? Value(*s.restrict) : Value::null();
    else if (is("scroll"))
        out = static_cast<double>(f->scroll());
    else if (is("maxscroll"))
        out = static_cast<double>(f->maxScroll());
    else if (is("bottomScroll"))
        out = static_cast<double>(f->bottomScroll());
    else if (is("hscroll"))
        out = static_cast<double>(f->hscroll());
    else if (is("maxhscroll"))
        out = static_cast<double>(f->maxHScroll());
    else
        return getDisplay(name, out);
    return true;
}

bool TextFieldObject::getDisplay(std::string_view name, Value& out) {
    const auto is = [&](std::string_view n) { return vm().namesEqual(name, n); };
    DisplayObject* e = entry();
    Clip* p = parent();
    if (!e || !p)
        return false;
    const Matrix& m = e->placement.matrix;
    // A non-null entry() implies that the field was still alive, which is why field() is used
    // without another check.
    const Rect box = field()->bounds();
    // The length of (a, b) is the horizontal scale whatever the rotation: a box 2000 twips wide
    // under a = 0, b = 2 measures 4000 twips. (c, d) does the same for the height. Position comes
    // straight from the translation.
    if (is("_x"))
        out = pixelsOfTwips(m.tx);
    else if (is("_y"))
        out = pixelsOfTwips(m.ty);
    else if (is("_width"))
        out = pixelsOfTwips((box.xMax - box.xMin) * std::hypot(m.a, m.b));
    else if (is("_height"))
        out = pixelsOfTwips((box.yMax - box.yMin) * std::hypot(m.c, m.d));
    else
        return readPlacedProperty(vm(), name, *e, *p, out);
    return true;
}

bool TextFieldObject::setComputed(std::string_view name, const Value& value) {
    TextField* f = field();
    // A property the object already owns under this name takes the write instead of the field.
    // From here on, true means the name was recognised, even if the value was unusable and changed
    // nothing.
    if (!f || findOwn(name))
        return false;
    Vm& v = vm();
    const auto is = [&](std::string_view n) { return v.namesEqual(name, n); };
    const auto flag = [&](bool TextFieldSettings::*member) {
        f->changeSettings().*member = v.toBoolean(value);
    };
    // A value that is not a finite number keeps the old colour, but the write still counts as
    // handled.
    const auto color = [&](Rgba TextFieldSettings::*member) {
        const double n = v.toNumber(value);
        if (finite(n))
            f->changeSettings().*member = rgbOf(n);
    };
    if (is("text")) {
        f->setText(v.toString(value));
        textChanged();
    } else if (is("htmlText")) {
        const std::string html = v.toString(value);
        // styleSheetRules returns the rules as they stand at the time of the call. The refresh has
        // to come before setHtmlText, or rules the script added to the sheet since assigning it
        // would be missing from this text.
        if (styleSheet_) // the sheet as it is now
            f->setStyleSheet(styleSheetRules(v, Value(styleSheet_)));
        f->setHtmlText(html);
        textChanged();
    } else if (is("styleSheet")) {
        // Any object but a display object is taken as a sheet.
        Object* sheet = value.object();
        if (sheet && (sheet->kind() == ObjectKind::MovieClip ||
                      dynamic_cast<TextFieldObject*>(sheet) || dynamic_cast<ButtonObject*>(sheet)))
            sheet = nullptr;
        // Primitives and display objects both end up as null here, so assigning one drops the
        // sheet that was set before. The object is kept as well as its rules, because later HTML
        // assignments read it again.
        styleSheet_ = sheet;
        f->setStyleSheet(styleSheetRules(v, Value(sheet)));
    } else if (is("textColor")) {
        const double n = v.toNumber(value);
        if (!finite(n))
            return true;
        const Rgba c = rgbOf(n);
        // Two places need the colour: the characters already there, and the style for new text.
        // The second is also what reading textColor returns, so leaving it out would make the
        // property read back its old value.
        f->restyle(0, f->content().size(), [c](text::TextStyle& s) { s.color = c; });
        text::TextStyle next = f->newTextStyle();
        next.color = c;
        f->setNewTextStyle(next);
    } else if (is("autoSize")) {
        f->changeSettings().autoSize = autoSizeFrom(v, value);
    } else if (is("wordWrap")) {
        flag(&TextFieldSettings::wordWrap);
    } else if (is("multiline")) {
        flag(&TextFieldSettings::multiline);
    } else if (is("border")) {
        flag(&TextFieldSettings::border);
    } else if (is("background")) {
        flag(&TextFieldSettings::background);
    } else if (is("borderColor")) {
        color(&TextFieldSettings::borderColor);
    } else if (is("backgroundColor")) {
        color(&TextFieldSettings::backgroundColor);
    } else if (is("html")) {
        flag(&TextFieldSettings::html);
    } else if (is("selectable")) {
        flag(&TextFieldSettings::selectable);
    } else if (is("mouseWheelEnabled")) {
        flag(&TextFieldSettings::mouseWheelEnabled);
    } else if (is("embedFonts")) {
        flag(&TextFieldSettings::embedFonts);
    } else if (is("password")) {
        flag(&TextFieldSettings::password);
    } else if (is("type")) {
        // Either name, in any case; anything else changes nothing.
        const std::string type = text::asciiLower(v.toString(value));
        if (type == "input" || type == "dynamic")
            f->changeSettings().editable = type == "input";
    } else if (is("variable")) {
        f->changeSettings().variable =
            value.isUndefined() || value.isNull() ? std::string() : v.toString(value);
        // Forgetting the old value makes the bind below a first binding. If the new variable has a
        // value the field shows it; if it is undefined, it can receive the field's text, which
        // bindNow refuses while a bound value is recorded.
        f->forgetBoundValue();
        if (Clip* p = parent())
            bindTextField(v, *p, *f);
    } else if (is("restrict")) {
        // Nothing, or an empty set, lets every character through.
        const std::string set = value.isNullish() ? std::string() : v.toString(value);
        // The set is stored as an optional so that "no restriction" stays distinct from a set of
        // characters; reading it back then gives null rather than an empty string.
        f->changeSettings().restrict = set.empty() ? std::nullopt : std::optional(set);
    } else if (is("maxChars")) {
        const double n = v.toNumber(value);
        // 0 stands for no limit. NaN, infinities, zero and negative numbers all give it, and so
        // does 0.5 through truncation; 1e12 is cut to 1e9, which still fits an int.
        f->changeSettings().maxChars = finite(n) && n > 0 ? static_cast<int>(std::min(n, 1e9)) : 0;
    } else if (is("scroll")) {
        const double n = v.toNumber(value);
        // Clamping happens on the double, before the cast, because a value outside the range of
        // int has no defined conversion.
        if (finite(n))
            f->setScroll(static_cast<int>(std::clamp(n, -1e9, 1e9)));
    } else if (is("hscroll")) {
        const double n = v.toNumber(value);
        if (finite(n))
            f->setHScroll(static_cast<int>(std::clamp(n, -1e9, 1e9)));
    } else {
        // setDisplay flags the change itself and may refuse the name, so its result is returned
        // without passing the common flagging below.
        return setDisplay(name, value);
    }
    if (RunContext* ctx = v.runContext())
        ctx->changed = true;
    return true;
}

void TextFieldObject::traceExtra(Heap& heap) {
    // The sheet is held by a raw pointer, so without this mark a collection could free it while
    // the field still uses it. The field and its clip are weak pointers and need no mark.
    heap.mark(styleSheet_);
}

bool TextFieldObject::setDisplay(std::string_view name, const Value& value) {
    const auto is = [&](std::string_view n) { return vm().namesEqual(name, n); };
    DisplayObject* e = entry();
    if (!e)
        return false;
    // Only these names are written here. Any other goes to writePlacedTransform, and a name it
    // refuses is reported as not handled, leaving the entry and the changed flag alone.
    const bool known = is("_x") || is("_y") || is("_width") || is("_height") || is("_alpha") ||
                       is("_visible") || is("_name");
    if (!known) {
        if (!writePlacedTransform(vm(), name, *e, value))
            return false;
        if (RunContext* ctx = vm().runContext())
            ctx->changed = true;
        return true;
    }
    if (is("_visible")) {
        e->placement.visible = vm().toBoolean(value);
    } else if (is("_name")) {
        // parent() cannot be null at this point, because entry() finds an entry only through a
        // living parent.
        parent()->renameEntry(*e, vm().toString(value));
    } else {
        const double n = vm().toNumber(value);
        if (!finite(n))
            return true;
        // The clamp bounds the number before it is cut to whole twips or cast to Twips. _alpha
        // works from n instead, since it is a percentage and not a length.
        const double twips = std::clamp(n, -1e7, 1e7) * kTwipsPerPixel;
        Rect box = field()->bounds();
        // Positions drop fractions of a twip. _alpha maps 100 to a multiplier of 256, so 50 gives
        // 128, and 12800 would give 32768 and is held at 32767. A new width or height moves only
        // xMax or yMax, keeping the left or top edge of the box; a negative size leaves the box as
        // it was.
        if (is("_x"))
            e->placement.matrix.tx = std::trunc(twips);
        else if (is("_y"))
            e->placement.matrix.ty = std::trunc(twips);
        else if (is("_alpha"))
            e->placement.colorTransform.aMult = static_cast<std::int16_t>(
                std::clamp(std::trunc(n / 100.0 * 256.0), -32768.0, 32767.0));
        else if (is("_width") && twips >= 0)
            box.xMax = box.xMin + static_cast<Twips>(twips);
        else if (is("_height") && twips >= 0)
            box.yMax = box.yMin + static_cast<Twips>(twips);
        // A field's size is its box: scripts resize it rather than scale it.
        if (is("_width") || is("_height"))
            field()->setBounds(box);
    }
    e->transformedByScript = true;
    if (RunContext* ctx = vm().runContext())
        ctx->changed = true;
    return true;
}

Object* textFieldObject(Vm& vm, Clip& parent, const std::shared_ptr<TextField>& field) {
    // The field stores the object as void*, so the cast is right only as long as setScriptObject
    // is given a TextFieldObject pointer, as it is below.
    if (void* known = field->scriptObject())
        return static_cast<TextFieldObject*>(known);
    Object* proto = nullptr;
    // The prototype is looked up when the object is made. A script that replaces TextField or its
    // prototype therefore affects only fields first reached afterwards; if either is missing, the
    // plain object prototype serves.
    const Value constructor = vm.global()->get("TextField");
    if (constructor.isObject())
        proto = constructor.object()->get("prototype").object();
    auto* object = vm.heap().make<TextFieldObject>(vm, proto ? proto : vm.protos().object, field,
                                                   parent.weak_from_this());
    field->setScriptObject(object);
    field->takeScrollChange(); // onScroller tells of changes from here on
    // Like the reference's, a field tells its listeners of its events
    // (onChanged), itself the first of them.
    if (vm.swfVersion() >= 6) {
        // Before version 6 this setup is skipped, and tellFieldListeners calls the field's own
        // handler directly unless it finds a broadcastMessage from elsewhere.
        makeBroadcaster(vm, object);
        object->set("_listeners", Value(vm.newArray({Value(object)})));
    }
    // Kept as long as its field is: what scripts store on it (handlers,
    // their own properties) must outlive collections. Objects of fields gone
    // are let go here.
    auto& roots = vm.extraRoots();
    // Roots that are not text field objects fail the cast and stay. This sweep runs only when a
    // new object is made, so the object of a vanished field can remain rooted until then.
    std::erase_if(roots, [](Object* root) {
        const auto* known = dynamic_cast<TextFieldObject*>(root);
        return known && !known->field();
    });
    roots.push_back(object);
    return object;
}

void textFieldEditedByUser(Vm& vm, Clip& parent, const std::shared_ptr<TextField>& field) {
    auto* object = dynamic_cast<TextFieldObject*>(textFieldObject(vm, parent, field));
    if (!object)
        return;
    // The variable is stored before the listeners run, so an onChanged handler that reads it sees
    // the text just typed.
    object->textChanged();
    tellFieldListeners(vm, *object, "onChanged");
}

void tellFieldListeners(Vm& vm, Object& field, std::string_view event) {
    const Value message[] = {Value(std::string(event)), Value(&field)};
    // The field is normally its own first listener, so broadcasting already runs its handler;
    // calling that as well would run it twice. broadcastMessage needs the event name in front,
    // while a direct handler gets only the field, hence the subspan.
    const Value broadcast = field.get("broadcastMessage");
    if (broadcast.isObject()) {
        vm.callSafely(broadcast, &field, message);
    } else if (const Value handler = field.get(event); handler.isObject()) {
        vm.callSafely(handler, &field, std::span(message).subspan(1));
    }
}

// The returned pointer is borrowed: it does not keep the field alive, so it should not be held
// across anything that may remove the field.
TextField* textFieldOf(const Value& value) {
    auto* object = value.isObject() ? dynamic_cast<TextFieldObject*>(value.object()) : nullptr;
    return object ? object->field() : nullptr;
}

} // namespace swf::avm1

namespace swf::avm1 {

bool removeTextFieldByScript(Vm& vm, Object* object) {
    auto* fieldObject = dynamic_cast<TextFieldObject*>(object);
    if (!fieldObject)
        return false;
    Clip* parent = fieldObject->parent();
    DisplayObject* entry = fieldObject->entry();
    RunContext* ctx = vm.runContext();
    // True tells the caller that the object was a text field, not that something was removed. A
    // field already out of its parent's list, or a call with no run context, ends here.
    if (!parent || !entry || !ctx)
        return true;
    // Unlike clips, fields the timeline placed go too.
    for (const auto& [depth, placed] : parent->displayList())
        if (&placed == entry) {
            // removeChild takes a depth, which is why the entry is searched for by address. The
            // loop must stop right after, since the list it walks has just changed.
            parent->removeChild(depth, *ctx);
            break;
        }
    return true;
}

} // namespace swf::avm1
