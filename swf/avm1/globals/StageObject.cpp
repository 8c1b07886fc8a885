// Stage: the movie's stage size in pixels, the scale mode, alignment and
// menu settings a script may change, and listeners for onResize.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/AsBroadcaster.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/format/Geometry.h"
#include "swf/format/Movie.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace swf::avm1 {

namespace {

// Builds the one global Stage object and its five properties, each an accessor pair of native
// functions. The scale mode, alignment and menu flag live in the object's own fields, and their
// setters convert what the script wrote before storing it, so a getter can return the field as it
// stands. Width and height have no field: each read works them out from the running movie's
// header.
constexpr std::uint32_t kHidden = flag::kDontEnum | flag::kDontDelete;
constexpr const char* kScaleModes[] = {"showAll", "noBorder", "exactFit", "noScale"};

class StageObject final : public Object {
  public:
    using Object::Object;
    std::string scaleMode = "showAll";
    std::string align;
    bool showMenu = true;
};

// Null when `this` is missing or some other kind of object, as when a script moves an accessor
// elsewhere; the getters then answer undefined and the setters change nothing.
StageObject* asStage(Object* self) {
    return dynamic_cast<StageObject*>(self);
}

// The header's rectangle is in twips and need not start at 0, hence the subtraction: xMin 0 and
// xMax 11000 give 550 pixels at 20 twips each. Answers 0 when no movie is running.
double stagePixels(Vm& vm, bool width) {
    const RunContext* ctx = vm.runContext();
    if (!ctx)
        return 0;
    const Rect& stage = ctx->movie.header.stage;
    const double twips = width ? stage.xMax - stage.xMin : stage.yMax - stage.yMin;
    return twips / kTwipsPerPixel;
}

Value getWidth(Vm& vm, Object*, std::span<const Value>) {
    return stagePixels(vm, true);
}
Value getHeight(Vm& vm, Object*, std::span<const Value>) {
    return stagePixels(vm, false);
}
// Stands as the setter of width and height, so that assigning to them is accepted and has no
// effect.
Value ignoreWrite(Vm&, Object*, std::span<const Value>) {
    return {};
}

Value getScaleMode(Vm&, Object* self, std::span<const Value>) {
    const StageObject* stage = asStage(self);
    return stage ? Value(stage->scaleMode) : Value();
}

// Names other than the four modes (compared ignoring case) change nothing.
Value setScaleMode(Vm& vm, Object* self, std::span<const Value> args) {
    StageObject* stage = asStage(self);
    if (!stage)
        return {};
    const std::string wanted = vm.toString(arg(args, 0));
    for (const char* mode : kScaleModes) {
        const std::string_view name(mode);
        // The lengths must match first, since std::equal reads as many characters from `wanted` as
        // `name` has. A match stores the table's spelling, so "NOSCALE" reads back as "noScale".
        if (name.size() == wanted.size() &&
            std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                // The cast keeps bytes above 127 from reaching tolower as negative numbers, for
                // which it is undefined.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            stage->scaleMode = mode;
    }
    return {};
}

Value getAlign(Vm&, Object* self, std::span<const Value>) {
    const StageObject* stage = asStage(self);
    return stage ? Value(stage->align) : Value();
}

// The edges named by T, B, L and R in any order and case, kept as the
// vertical one followed by the horizontal one ("TL").
Value setAlign(Vm& vm, Object* self, std::span<const Value> args) {
    StageObject* stage = asStage(self);
    if (!stage)
        return {};
    const std::string text = vm.toString(arg(args, 0));
    const auto has = [&](char letter) {
        return std::any_of(text.begin(), text.end(), [letter](char c) {
            return std::toupper(static_cast<unsigned char>(c)) == letter;
        });
    };
    std::string align;
    // Walking the letters in this fixed order sorts the result and drops repeats and unknown
    // characters: "rxbr" becomes "BR". Text with none of the four leaves the alignment empty.
    for (const char letter : {'T', 'B', 'L', 'R'}) {
        if (has(letter))
            align += letter;
    }
    stage->align = align;
    return {};
}

Value getShowMenu(Vm&, Object* self, std::span<const Value>) {
    const StageObject* stage = asStage(self);
    return stage ? Value(stage->showMenu) : Value();
}

Value setShowMenu(Vm& vm, Object* self, std::span<const Value> args) {
    if (StageObject* stage = asStage(self))
        stage->showMenu = vm.toBoolean(arg(args, 0));
    return {};
}

void defineAccessor(Vm& vm, Object* stage, const char* name, NativeCall get, NativeCall set) {
    stage->defineAccessor(name, vm.newNative(get), vm.newNative(set), kHidden);
}

} // namespace

void installStageObject(Vm& vm) {
    // Has to be a StageObject and not a plain object, or asStage would fail in the accessors
    // defined below.
    Object* stage = vm.heap().make<StageObject>(vm, vm.protos().object);
    vm.global()->define("Stage", Value(stage), flag::kDontEnum);
    makeBroadcaster(vm, stage);
    defineAccessor(vm, stage, "scaleMode", getScaleMode, setScaleMode);
    defineAccessor(vm, stage, "align", getAlign, setAlign);
    defineAccessor(vm, stage, "width", getWidth, ignoreWrite);
    defineAccessor(vm, stage, "height", getHeight, ignoreWrite);
    defineAccessor(vm, stage, "showMenu", getShowMenu, setShowMenu);
}

} // namespace swf::avm1
