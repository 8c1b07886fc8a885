// MovieClip: the timeline methods every clip answers to.

#include "swf/avm1/MovieClipObject.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"

#include <cmath>

namespace swf::avm1 {

namespace {

// Null means the receiver yields no clip, and the timeline methods below then do nothing and
// return undefined.
Clip* self(Object* object) {
    return thisClip(object);
}

// A frame given as a number (1-based) or a label.
std::optional<int> frameIndex(Vm& vm, Clip& clip, const Value& frame) {
    // A string is tried as a number first, so "5" means frame 5 even if a label "5" exists. Only
    // text that gives no finite number is looked up as a label.
    if (frame.isString()) {
        const double number = stringToNumber(frame.string(), vm.swfVersion());
        if (std::isfinite(number))
            return static_cast<int>(std::int64_t{toInt32(number)} - 1);
        return clip.frameOfLabel(frame.string());
    }
    const double number = vm.toNumber(frame);
    if (!std::isfinite(number))
        return std::nullopt;
    // Script frames count from 1 and the player's from 0, so 3 becomes 2, and 2.9 is cut to 2 and
    // becomes 1. The subtraction runs in 64 bits because the lowest 32-bit value less 1 would
    // overflow an int.
    return static_cast<int>(std::int64_t{toInt32(number)} - 1);
}

void gotoFrame(Vm& vm, Object* object, std::span<const Value> args, bool play) {
    Clip* clip = self(object);
    if (!clip || args.empty() || !vm.runContext())
        return;
    // The last argument names the frame, so a leading scene name is ignored: ("Intro", 5) goes to
    // frame 5. The check for empty arguments above is what permits back(). A frame that cannot be
    // resolved leaves the clip where it is.
    if (const auto frame = frameIndex(vm, *clip, args.back()))
        clip->gotoFrameByScript(*frame, play, *vm.runContext());
}

Value gotoAndPlay(Vm& vm, Object* object, std::span<const Value> args) {
    gotoFrame(vm, object, args, true);
    return {};
}

Value gotoAndStop(Vm& vm, Object* object, std::span<const Value> args) {
    gotoFrame(vm, object, args, false);
    return {};
}

Value play(Vm&, Object* object, std::span<const Value>) {
    if (Clip* clip = self(object))
        clip->play();
    return {};
}

Value stop(Vm&, Object* object, std::span<const Value>) {
    if (Clip* clip = self(object))
        clip->stop();
    return {};
}

Value nextFrame(Vm& vm, Object* object, std::span<const Value>) {
    // Passing false leaves the clip stopped on the new frame, as gotoAndStop does.
    if (Clip* clip = self(object); clip && vm.runContext())
        clip->gotoFrameByScript(clip->currentFrame() + 1, false, *vm.runContext());
    return {};
}

Value prevFrame(Vm& vm, Object* object, std::span<const Value>) {
    // No range is checked here: from index 0 this asks for -1, which gotoFrameByScript has to deal
    // with.
    if (Clip* clip = self(object); clip && vm.runContext())
        clip->gotoFrameByScript(clip->currentFrame() - 1, false, *vm.runContext());
    return {};
}

// _lockroot: whether _root, seen from inside the clip, stops at it.
Value getLockRoot(Vm&, Object* object, std::span<const Value>) {
    // The flag is kept on the script object, not on the clip, hence the cast; other receivers read
    // undefined.
    auto* clipObject = dynamic_cast<MovieClipObject*>(object);
    return clipObject ? Value(clipObject->locksRoot()) : Value();
}

Value setLockRoot(Vm& vm, Object* object, std::span<const Value> args) {
    if (auto* clipObject = dynamic_cast<MovieClipObject*>(object))
        clipObject->setLocksRoot(vm.toBoolean(arg(args, 0)));
    return {};
}

} // namespace

// Kept outside the unnamed namespace because the other MovieClip method files resolve their
// receivers through it too.
Clip* thisClip(Object* thisObject) {
    return clipOf(Value(thisObject));
}

void installMovieClipClass(Vm& vm) {
    Object* prototype = vm.protos().movieClip;
    vm.defineClass("MovieClip", prototype, nullptr);
    vm.defineMethod(prototype, "gotoAndPlay", gotoAndPlay);
    vm.defineMethod(prototype, "gotoAndStop", gotoAndStop);
    vm.defineMethod(prototype, "play", play);
    vm.defineMethod(prototype, "stop", stop);
    vm.defineMethod(prototype, "nextFrame", nextFrame);
    vm.defineMethod(prototype, "prevFrame", prevFrame);
    prototype->defineAccessor("_lockroot", vm.newNative(getLockRoot), vm.newNative(setLockRoot),
                              flag::kDontEnum | flag::kDontDelete);
    // These are plain values on the prototype, so a clip reads true until a script sets its own.
    prototype->define("enabled", Value(true), flag::kDontEnum);
    prototype->define("useHandCursor", Value(true), flag::kDontEnum);
    installMovieClipDepthMethods(vm, prototype);
    installMovieClipGeometryMethods(vm, prototype);
    installMovieClipLoadingMethods(vm, prototype);
    installMovieClipDrawingMethods(vm, prototype);
    installMovieClipMaskMethods(vm, prototype);
    installMovieClipBitmapMethods(vm, prototype);
    installMovieClipDragMethods(vm, prototype);
}

} // namespace swf::avm1
