// Key: the key code constants, and what is down, toggled or last pressed as
// the host has reported it to the machine. Listeners hear onKeyDown and
// onKeyUp once the host sends keys.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

struct KeyName {
    const char* name;
    int code;
};

// A new named key needs just a row here, as installKeyObject walks the table. isDown and isToggled
// never consult it, so codes without a name can be asked for by number.
constexpr KeyName kKeys[] = {
    {"ALT", 18},    {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46},
    {"DOWN", 40},   {"END", 35},      {"ENTER", 13},    {"ESCAPE", 27},  {"HOME", 36},
    {"INSERT", 45}, {"LEFT", 37},     {"PGDN", 34},     {"PGUP", 33},    {"RIGHT", 39},
    {"SHIFT", 16},  {"SPACE", 32},    {"TAB", 9},       {"UP", 38},
};

int codeArg(Vm& vm, std::span<const Value> args) {
    return vm.toInt32(arg(args, 0));
}

// Key.LEFT holds 37, so isDown(Key.LEFT) asks the machine's keyboard about code 37. The state is
// read at the time of the call, nothing being kept on the Key object.
Value isDown(Vm& vm, Object*, std::span<const Value> args) {
    return vm.keyboard().isDown(codeArg(vm, args));
}

Value isToggled(Vm& vm, Object*, std::span<const Value> args) {
    return vm.keyboard().isToggled(codeArg(vm, args));
}

// Takes no argument: the answer is the code the keyboard holds as its last one, whichever listener
// or frame asks.
Value getCode(Vm& vm, Object*, std::span<const Value>) {
    return vm.keyboard().lastCode();
}

Value getAscii(Vm& vm, Object*, std::span<const Value>) {
    return static_cast<double>(vm.keyboard().lastAscii());
}

// Gives the functions the same flags as the constants, so that scripts can neither replace, delete
// nor list them.
void defineFixed(Vm& vm, Object* target, const char* name, NativeCall function) {
    target->define(name, Value(vm.newNative(function)), kFixed);
}

} // namespace

void installKeyObject(Vm& vm) {
    Object* key = vm.newObject();
    vm.global()->define("Key", Value(key), flag::kDontEnum);
    for (const KeyName& k : kKeys)
        key->define(k.name, Value(k.code), kFixed);
    defineFixed(vm, key, "isDown", isDown);
    defineFixed(vm, key, "isToggled", isToggled);
    defineFixed(vm, key, "getCode", getCode);
    defineFixed(vm, key, "getAscii", getAscii);
    // Adds what listeners need to the same object; the four functions above work without it, since
    // they ask the keyboard directly.
    makeBroadcaster(vm, key);
}

} // namespace swf::avm1
