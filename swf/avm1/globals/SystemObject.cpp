// System: capabilities (what this player says about itself, as plain
// values), security (domain permissions, which a standalone player grants
// without asking), the text settings useCodepage and exactSettings, an IME
// that is never there, and Product (other installed players: none).

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"

#include <string>

namespace swf::avm1 {

namespace {

// A standalone Linux player of version 9; the screen is the one the
// player assumes when no display is asked.
constexpr const char* kVersion = "LNX 9,0,0,0";
constexpr const char* kManufacturer = "Adobe Linux";
constexpr const char* kOs = "Linux";
constexpr const char* kLanguage = "en";
constexpr const char* kPlayerType = "StandAlone";
constexpr double kScreenWidth = 1024;
constexpr double kScreenHeight = 768;
constexpr double kScreenDpi = 72;

struct Flag {
    const char* name;
    const char* serverKey; // its letters in serverString
    bool value;
};

constexpr Flag kFlags[] = {
    {"hasAudio", "A", true},
    {"hasStreamingAudio", "SA", true},
    {"hasStreamingVideo", "SV", false},
    {"hasEmbeddedVideo", "EV", false},
    {"hasMP3", "MP3", true},
    {"hasAudioEncoder", "AE", false},
    {"hasVideoEncoder", "VE", false},
    {"hasAccessibility", "ACC", false},
    {"hasPrinting", "PR", false},
    {"hasScreenPlayback", "SP", false},
    {"hasScreenBroadcast", "SB", false},
    {"isDebugger", "DEB", false},
    {"avHardwareDisable", "AVD", false},
    {"localFileReadDisable", "LFD", false},
    {"windowlessDisable", "WD", false},
    {"hasTLS", "TLS", false},
};

// Spaces and punctuation as %XX, the way serverString carries text.
std::string escapeServerText(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string serverString() {
    std::string out;
    const auto add = [&out](std::string_view key, std::string_view value) {
        if (!out.empty())
            out += '&';
        out.append(key).append("=").append(value);
    };
    for (const Flag& flag : kFlags)
        add(flag.serverKey, flag.value ? "t" : "f");
    add("V", escapeServerText(kVersion));
    add("M", escapeServerText(kManufacturer));
    add("R", std::to_string(static_cast<int>(kScreenWidth)) + "x" +
                 std::to_string(static_cast<int>(kScreenHeight)));
    add("DP", std::to_string(static_cast<int>(kScreenDpi)));
    add("COL", "color");
    add("AR", "1.0");
    add("OS", escapeServerText(kOs));
    add("L", kLanguage);
    add("PT", kPlayerType);
    return out;
}

Object* makeCapabilities(Vm& vm) {
    Object* capabilities = vm.newObject();
    for (const Flag& flag : kFlags)
        capabilities->set(flag.name, Value(flag.value));
    capabilities->set("language", Value(kLanguage));
    capabilities->set("manufacturer", Value(kManufacturer));
    capabilities->set("os", Value(kOs));
    // The reference gives the aspect ratio as text.
    capabilities->set("pixelAspectRatio", Value("1"));
    capabilities->set("playerType", Value(kPlayerType));
    capabilities->set("screenColor", Value("color"));
    capabilities->set("screenDPI", Value(kScreenDpi));
    capabilities->set("screenResolutionX", Value(kScreenWidth));
    capabilities->set("screenResolutionY", Value(kScreenHeight));
    capabilities->set("serverString", Value(serverString()));
    capabilities->set("version", Value(kVersion));
    return capabilities;
}

// allowDomain and allowInsecureDomain grant anything named, and refuse
// only when nothing is.
Value allowDomain(Vm&, Object*, std::span<const Value> args) {
    return !args.empty();
}

Value nothing(Vm&, Object*, std::span<const Value>) {
    return {};
}

Object* makeSecurity(Vm& vm) {
    Object* security = vm.newObject();
    security->set("allowDomain", Value(vm.newNative(allowDomain)));
    security->set("allowInsecureDomain", Value(vm.newNative(allowDomain)));
    security->set("loadPolicyFile", Value(vm.newNative(nothing)));
    security->set("sandboxType", Value("localTrusted"));
    return security;
}

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete | flag::kReadOnly;

template <bool answer> Value constant(Vm&, Object*, std::span<const Value>) {
    return answer;
}

Value unknownMode(Vm&, Object*, std::span<const Value>) {
    return "UNKNOWN";
}

// An input method editor that is never enabled; its listeners hear nothing.
Object* makeIme(Vm& vm) {
    Object* ime = vm.newObject();
    makeBroadcaster(vm, ime);
    for (const char* mode :
         {"ALPHANUMERIC_FULL", "ALPHANUMERIC_HALF", "CHINESE", "JAPANESE_HIRAGANA",
          "JAPANESE_KATAKANA_FULL", "JAPANESE_KATAKANA_HALF", "KOREAN", "UNKNOWN"})
        ime->define(mode, Value(mode), kFixed);
    const std::pair<const char*, NativeCall> methods[] = {
        {"onIMEComposition", constant<false>},     {"doConversion", constant<true>},
        {"getConversionMode", unknownMode},        {"getEnabled", constant<false>},
        {"setCompositionString", constant<false>}, {"setConversionMode", constant<false>},
        {"setEnabled", constant<false>},
    };
    for (const auto& [name, function] : methods)
        ime->define(name, Value(vm.newNative(function)), kFixed);
    return ime;
}

// new System.Product(name): another player product, never installed.
Value constructProduct(Vm&, Object* self, std::span<const Value> args) {
    if (self)
        self->define("name", arg(args, 0), kFixed);
    return self;
}

NativeFunction* makeProduct(Vm& vm) {
    Object* prototype = vm.newObject();
    NativeFunction* product = vm.newNative(nothing, constructProduct);
    product->define("prototype", Value(prototype), flag::kDontEnum | flag::kDontDelete);
    prototype->define("constructor", Value(product), flag::kDontEnum);
    const std::pair<const char*, NativeCall> methods[] = {
        {"isRunning", constant<false>},
        {"isInstalled", constant<false>},
        {"launch", nothing},
        {"download", nothing},
        {"validate", nothing},
        {"installedVersion", nothing},
    };
    for (const auto& [name, function] : methods)
        prototype->set(name, Value(vm.newNative(function)));
    return product;
}

} // namespace

void installSystemObject(Vm& vm) {
    Object* system = vm.newObject();
    vm.global()->define("System", Value(system), flag::kDontEnum);
    system->set("capabilities", Value(makeCapabilities(vm)));
    system->set("security", Value(makeSecurity(vm)));
    system->set("useCodepage", Value(false));
    // Settings are kept per exact domain from SWF 7 on; SWF 5 has no such flag.
    if (vm.swfVersion() >= 6)
        system->set("exactSettings", Value(vm.swfVersion() >= 7));
    // There is no clipboard or settings dialog to reach.
    system->set("setClipboard", Value(vm.newNative(nothing)));
    system->set("showSettings", Value(vm.newNative(nothing)));
    system->set("IME", Value(makeIme(vm)));
    system->set("Product", Value(makeProduct(vm)));
}

} // namespace swf::avm1
