// MovieClip methods about the files clips come from: their sizes, the
// addresses scripts open, and movies and variables loaded into clips.

#include "swf/avm1/ContentLoading.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"

namespace swf::avm1 {

namespace {

// The root counts the whole file; a sprite the bytes of its own tags; a clip
// a script made counts nothing. Everything is loaded once playing starts.
double bytesOf(Vm& vm, const Clip& clip) {
    if (!clip.parent()) {
        const RunContext* ctx = vm.runContext();
        return ctx ? double(ctx->movie.header.fileLength) : 0.0;
    }
    return double(clip.timeline().streamBytes);
}

Value getBytesTotal(Vm& vm, Object* self, std::span<const Value>) {
    const Clip* clip = thisClip(self);
    return clip ? Value(bytesOf(vm, *clip)) : Value();
}

Value getURL(Vm& vm, Object* self, std::span<const Value> args) {
    Clip* clip = thisClip(self);
    if (!clip || args.empty())
        return {};
    const std::string url = vm.toString(args[0]);
    const std::string window = args.size() > 1 ? vm.toString(args[1]) : std::string();
    vm.openUrl(url, window, clip);
    return {};
}

// Files load once the frame's scripts are done; the clip shows the new
// movie from then on.
void requestLoad(Vm& vm, Object* self, std::span<const Value> args, LoadRequest::Kind kind,
                 std::string_view what) {
    Clip* clip = thisClip(self);
    RunContext* ctx = vm.runContext();
    if (!clip || !ctx)
        return;
    const std::string url = vm.toString(arg(args, 0));
    if (mayLoad(vm, what, url))
        ctx->loads.push_back({kind, url, clip->weak_from_this(), nullptr});
}

Value loadMovie(Vm& vm, Object* self, std::span<const Value> args) {
    requestLoad(vm, self, args, LoadRequest::Kind::Movie, "loadMovie");
    return {};
}

Value loadVariables(Vm& vm, Object* self, std::span<const Value> args) {
    requestLoad(vm, self, args, LoadRequest::Kind::Variables, "loadVariables");
    return {};
}

// The clip stays, empty, where it was.
Value unloadMovie(Vm& vm, Object* self, std::span<const Value>) {
    Clip* clip = thisClip(self);
    if (clip && vm.runContext() && !clip->replaceContent(nullptr, *vm.runContext()))
        vm.log("unloadMovie: the root movie stays");
    return {};
}

} // namespace

void installMovieClipLoadingMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "getBytesLoaded", getBytesTotal);
    vm.defineMethod(prototype, "getBytesTotal", getBytesTotal);
    vm.defineMethod(prototype, "getURL", getURL);
    vm.defineMethod(prototype, "loadMovie", loadMovie);
    vm.defineMethod(prototype, "loadVariables", loadVariables);
    vm.defineMethod(prototype, "unloadMovie", unloadMovie);
}

} // namespace swf::avm1
