// MovieClipLoader: loads a movie or picture into a clip and tells its
// listeners how it goes — onLoadStart, onLoadProgress, onLoadComplete, then
// onLoadInit once the content's first frame has run, or onLoadError. The
// loader is its own first listener, so handlers may be set on it directly.
// Events go out through the loader's broadcastMessage, whatever a script has
// made of it.

#include "swf/avm1/ClipTargets.h"
#include "swf/avm1/ContentLoading.h"
#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <string>

namespace swf::avm1 {

namespace {

constexpr std::uint32_t kFixed = flag::kDontEnum | flag::kDontDelete;

// Keeps the loader alive while its load is pending and passes on events.
class ScriptLoadObserver final : public LoadObserver {
  public:
    ScriptLoadObserver(Vm& vm, Object* loader)
        : vm_(vm), loader_(loader), vmLifetime_(vm.lifetime()) {
        vm_.extraRoots().push_back(loader_);
    }
    ~ScriptLoadObserver() override {
        if (vmLifetime_.expired())
            return;
        auto& roots = vm_.extraRoots();
        if (auto it = std::find(roots.begin(), roots.end(), loader_); it != roots.end())
            roots.erase(it);
    }
    ScriptLoadObserver(const ScriptLoadObserver&) = delete;
    ScriptLoadObserver& operator=(const ScriptLoadObserver&) = delete;

    void failed(Clip& target, std::string_view reason) override {
        send("onLoadError", {Value(vm_.clipObject(target)), Value(std::string(reason)), Value(0)});
    }
    void started(Clip& target, std::uint32_t totalBytes) override {
        const Value clip(vm_.clipObject(target));
        send("onLoadStart", {clip});
        send("onLoadProgress", {clip, Value(double(totalBytes)), Value(double(totalBytes))});
    }
    void completed(Clip& content) override {
        send("onLoadComplete", {Value(vm_.clipObject(content)), Value(0)});
    }
    void initialized(Clip& content) override {
        send("onLoadInit", {Value(vm_.clipObject(content))});
    }

  private:
    void send(std::string_view event, std::initializer_list<Value> rest) {
        std::vector<Value> args{Value(std::string(event))};
        args.insert(args.end(), rest.begin(), rest.end());
        vm_.callSafely(loader_->get("broadcastMessage"), loader_, args);
    }

    Vm& vm_;
    Object* loader_;
    std::weak_ptr<const void> vmLifetime_;
};

// A clip, a path, or a level number ("_levelN").
Clip* loadTarget(Vm& vm, const Value& target) {
    Clip* root = vm.root();
    if (!root)
        return nullptr;
    if (target.isNumber())
        return targetClip(vm, *root, Value("_level" + vm.toString(target)));
    return targetClip(vm, *root, target);
}

Value construct(Vm& vm, Object* self, std::span<const Value>) {
    if (!self)
        return {};
    makeBroadcaster(vm, self);
    vm.callMethod(self, "addListener", std::vector<Value>{Value(self)});
    return {};
}

Value loadClip(Vm& vm, Object* self, std::span<const Value> args) {
    RunContext* ctx = vm.runContext();
    Clip* target = loadTarget(vm, arg(args, 1));
    if (!self || !ctx || !target)
        return Value(false);
    const std::string url = vm.toString(arg(args, 0));
    if (!mayLoad(vm, "MovieClipLoader.loadClip", url))
        return Value(false);
    ctx->loads.push_back({LoadRequest::Kind::Movie, url, target->weak_from_this(),
                          std::make_shared<ScriptLoadObserver>(vm, self)});
    return Value(true);
}

Value unloadClip(Vm& vm, Object*, std::span<const Value> args) {
    Clip* target = loadTarget(vm, arg(args, 0));
    RunContext* ctx = vm.runContext();
    if (!target || !ctx || !target->replaceContent(nullptr, *ctx))
        return Value(false);
    return Value(true);
}

Value getProgress(Vm& vm, Object*, std::span<const Value> args) {
    Clip* target = loadTarget(vm, arg(args, 0));
    if (!target)
        return {};
    Object* clip = vm.clipObject(*target);
    Object* progress = vm.newObject();
    progress->set("bytesLoaded", vm.callMethod(clip, "getBytesLoaded", {}));
    progress->set("bytesTotal", vm.callMethod(clip, "getBytesTotal", {}));
    return progress;
}

} // namespace

void installMovieClipLoaderClass(Vm& vm) {
    Object* prototype = vm.newObject();
    vm.defineClass("MovieClipLoader", prototype, construct, construct);
    prototype->define("loadClip", Value(vm.newNative(loadClip)), kFixed);
    prototype->define("unloadClip", Value(vm.newNative(unloadClip)), kFixed);
    prototype->define("getProgress", Value(vm.newNative(getProgress)), kFixed);
}

} // namespace swf::avm1
