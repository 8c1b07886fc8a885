/*
 * Gives each placed button a script object and calls the event handlers that scripts store on it.
 * The button caches a raw pointer to its object, while the object holds only weak pointers to the
 * button and its parent clip, so neither keeps the button alive. Property access looks up the
 * button's current display list entry and works on its placement directly. Created objects are
 * kept as extra garbage collector roots while their button lives. Lookup by name, events and class
 * registration do nothing below version 6.
 */
#include "swf/avm1/ButtonObject.h"

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/PlacedProperties.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/Clip.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

double pixels(double twips) {
    return twips / kTwipsPerPixel;
}

// Native body given to the Button class; it ignores its arguments and returns a default Value.
Value nothing(Vm&, Object*, std::span<const Value>) {
    return {};
}

// Looked up anew for each object made, so a prototype replaced by a script applies to button
// objects made afterwards. If Button or its prototype is not an object, the plain object prototype
// serves instead.
Object* buttonPrototype(Vm& vm) {
    const Value constructor = vm.global()->get("Button");
    Object* proto =
        constructor.isObject() ? constructor.object()->get("prototype").object() : nullptr;
    return proto ? proto : vm.protos().object;
}

// Objects of buttons still on a list stay, with the handlers scripts gave
// them; those of buttons gone are let go when the next one is made.
void keepReachable(Vm& vm, ButtonObject* object) {
    std::vector<Object*>& roots = vm.extraRoots();
    // The cast gives null for roots that are not button objects, so those stay in the list.
    std::erase_if(roots, [](Object* root) {
        const auto* button = dynamic_cast<ButtonObject*>(root);
        return button && !button->alive();
    });
    roots.push_back(object);
}

} // namespace

ButtonObject::ButtonObject(Vm& vm, Object* proto, std::weak_ptr<ButtonInstance> button,
                           std::weak_ptr<Clip> parent)
    : Object(vm, proto, ObjectKind::Other), button_(std::move(button)), parent_(std::move(parent)) {
}

ButtonObject::~ButtonObject() {
    // Clears the button's cached pointer, which would otherwise dangle. The comparison leaves the
    // cache alone if it names another object.
    if (const auto b = button_.lock(); b && b->scriptObject == this)
        b->scriptObject = nullptr;
}

// Searched on each call rather than stored, because the button may leave the list at any time.
// Null also when the button or the parent clip is gone.
DisplayObject* ButtonObject::entry() const {
    const auto b = button_.lock();
    const auto p = parent_.lock();
    return b && p ? p->entryOf(*b) : nullptr;
}

bool ButtonObject::getComputed(std::string_view name, Value& out) {
    const auto button = button_.lock();
    const auto parent = parent_.lock();
    DisplayObject* e = entry();
    // A property stored on the object itself under this name wins over the computed one; returning
    // false leaves the name to the ordinary lookup. setComputed applies the same rule.
    if (!button || !parent || !e || findOwn(name))
        return false;
    const auto is = [&](std::string_view n) { return vm().namesEqual(name, n); };
    const Matrix& m = e->placement.matrix;
    const RunContext* ctx = vm().runContext();
    // Measures the box with the placement matrix applied, so scaling and rotation count. Without a
    // run context or any bounds the size is 0.
    const auto size = [&](bool across) {
        const Rect box = ctx ? boundsOf(*e, TwipsMatrix::from(m), ctx->movie) : kNoBounds;
        if (!hasBounds(box))
            return 0.0;
        return pixels(across ? box.xMax - box.xMin : box.yMax - box.yMin);
    };
    if (is("enabled"))
        out = button->enabled;
    else if (is("trackAsMenu"))
        out = button->definition && button->definition->trackAsMenu;
    else if (is("_x"))
        out = pixels(m.tx);
    else if (is("_y"))
        out = pixels(m.ty);
    else if (is("_width"))
        out = size(true);
    else if (is("_height"))
        out = size(false);
    else
        return readPlacedProperty(vm(), name, *e, *parent, out);
    return true;
}

bool ButtonObject::setComputed(std::string_view name, const Value& value) {
    const auto button = button_.lock();
    DisplayObject* e = entry();
    if (!button || !e || findOwn(name))
        return false;
    const auto is = [&](std::string_view n) { return vm().namesEqual(name, n); };
    // Belongs to the button and not to its placement, so it returns before the changed flag is
    // raised below.
    if (is("enabled")) {
        button->enabled = vm().toBoolean(value);
        return true;
    }
    if (is("_visible")) {
        e->placement.visible = vm().toBoolean(value);
    } else if (is("_name")) {
        // parent() cannot be null here, since entry() found the button in that parent's list.
        parent()->renameEntry(*e, vm().toString(value));
    } else if (is("_x") || is("_y") || is("_alpha")) {
        const double number = vm().toNumber(value);
        // NaN and infinities change nothing, but true is still returned so that the name counts as
        // handled.
        if (!std::isfinite(number))
            return true;
        // Alpha is a percentage on a scale where 256 is full: 50 is stored as 128. The clamp keeps
        // the cast within 16 bits, so 20000 gives 32767 and not a wrapped value. Positions are cut
        // to whole twips toward zero.
        if (is("_alpha"))
            e->placement.colorTransform.aMult =
                static_cast<std::int16_t>(std::clamp(number * 2.56, -32768.0, 32767.0));
        else
            (is("_x") ? e->placement.matrix.tx : e->placement.matrix.ty) =
                std::trunc(number * kTwipsPerPixel);
        // Set for position and alpha only, not for visibility or name.
        e->transformedByScript = true;
    } else {
        return false;
    }
    if (RunContext* ctx = vm().runContext())
        ctx->changed = true;
    return true;
}

Object* buttonObject(Vm& vm, Clip& parent, const std::shared_ptr<ButtonInstance>& button) {
    // Returning the same object each time is what keeps handlers and properties set by scripts.
    // The cast relies on scriptObject holding nothing but a ButtonObject.
    if (button->scriptObject)
        return static_cast<ButtonObject*>(button->scriptObject);
    auto* object =
        vm.heap().make<ButtonObject>(vm, buttonPrototype(vm), button, parent.weak_from_this());
    button->scriptObject = object;
    keepReachable(vm, object);
    return object;
}

Object* buttonNamed(Vm& vm, Clip& parent, std::string_view name) {
    if (vm.swfVersion() < 6)
        return nullptr;
    // The first match in display list order wins when several buttons share a name.
    for (const auto& [depth, child] : parent.displayList())
        if (child.button && vm.namesEqual(child.placement.name, name))
            return buttonObject(vm, parent, child.button);
    return nullptr;
}

bool removeButtonByScript(Vm& vm, Object* object) {
    auto* buttonObject = dynamic_cast<ButtonObject*>(object);
    if (!buttonObject)
        return false;
    const DisplayObject* entry = buttonObject->entry();
    Clip* parent = buttonObject->parent();
    RunContext* ctx = vm.runContext();
    // True says that the object was a button's, not that anything was removed; a button already
    // off the list ends here.
    if (!entry || !parent || !ctx)
        return true;
    // Removal goes by depth, which the entry pointer does not give, so the list is searched for
    // the entry at that address. The loop must stop after removeChild, because the list it walks
    // has changed.
    for (const auto& [depth, placed] : parent->displayList())
        if (&placed == entry) {
            parent->removeChild(depth, *ctx);
            break;
        }
    return true;
}

void runButtonEvent(Vm& vm, Clip& parent, const std::shared_ptr<ButtonInstance>& button,
                    ClipEvent event) {
    const std::string_view method = clipEventMethod(event);
    // Events without a method name stop here, before an object is made for the button.
    if (vm.swfVersion() < 6 || method.empty())
        return;
    Object* object = buttonObject(vm, parent, button);
    const Value handler = object->get(method);
    // Anything but a function stored under the handler's name is ignored. The object is passed
    // along with the handler as the one it is called on.
    if (handler.object() && handler.object()->kind() == ObjectKind::Function)
        vm.callSafely(handler, object, {});
}

void installButtonClass(Vm& vm) {
    if (vm.swfVersion() < 6)
        return;
    Object* prototype = vm.newObject();
    // Set on the shared prototype, so it is the default for buttons until a script gives one its
    // own value.
    prototype->set("useHandCursor", true);
    vm.defineClass("Button", prototype, nothing);
}

} // namespace swf::avm1
