// _global.flash and flash.geom, and the helpers the geometry classes share.

#include "swf/avm1/globals/GeomPackage.h"

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

// Looks both names up afresh each time, so a package that a script has replaced is found, and one
// that was removed or is no longer an object gives null.
Object* currentPackage(Vm& vm) {
    Object* flash = vm.global()->get("flash").object();
    return flash ? flash->get("geom").object() : nullptr;
}

Value currentClass(Vm& vm, std::string_view name) {
    Object* package = currentPackage(vm);
    return package ? package->get(name) : Value();
}

} // namespace

Object* defineGeomClass(Vm& vm, Object* package, std::string_view name, NativeCall onCall,
                        NativeAllocate allocate) {
    NativeFunction* constructor = vm.newNative(onCall, onCall, allocate);
    Object* prototype = vm.newObject();
    // The two objects point at each other: `new` reaches the methods through `prototype`, and
    // instances reach their class through `constructor`.
    constructor->define("prototype", Value(prototype), flag::kDontEnum | flag::kDontDelete);
    prototype->define("constructor", Value(constructor), flag::kDontEnum);
    package->set(name, Value(constructor));
    return prototype;
}

Value constructGeom(Vm& vm, std::string_view name, std::span<const Value> args) {
    const Value constructor = currentClass(vm, name);
    if (!constructor.isObject())
        return {};
    return vm.construct(constructor, args);
}

bool isGeomInstance(Vm& vm, const Value& value, std::string_view name) {
    Object* constructor = currentClass(vm, name).object();
    // When the package holds no such class the test fails before instanceOf runs, so no value
    // counts as an instance.
    return constructor && vm.instanceOf(value, constructor);
}

void defineGeomMethod(Vm& vm, Object* target, std::string_view name, NativeCall method) {
    target->set(name, Value(vm.newNative(method)));
}

void defineGeomAccessor(Vm& vm, Object* prototype, std::string_view name, NativeCall getter,
                        NativeCall setter) {
    prototype->defineAccessor(name, vm.newNative(getter), vm.newNative(setter));
}

void installFlashGeom(Vm& vm) {
    // Earlier movies see no `flash` at all.
    if (vm.swfVersion() < 8)
        return;
    // A `flash` object that is already there is kept and only gains `geom`, so its other
    // properties survive.
    Object* flash = vm.global()->get("flash").object();
    if (!flash) {
        flash = vm.newObject();
        vm.global()->define("flash", Value(flash), flag::kDontEnum);
    }
    Object* geom = vm.newObject();
    // The package is reachable from the global object before the installers run, and each of them
    // adds its class to this same object.
    flash->set("geom", Value(geom));
    // The order for..in shows them in.
    installColorTransformClass(vm, geom);
    installRectangleClass(vm, geom);
    installPointClass(vm, geom);
    installMatrixClass(vm, geom);
    installTransformClass(vm, geom);
    // This one takes no package, since its properties belong to MovieClip; being below the version
    // check, it is skipped for movies older than 8 as well.
    installClipCompositionProperties(vm);
}

} // namespace swf::avm1
