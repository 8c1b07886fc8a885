// flash.display.BitmapData (SWF 8 on): a bitmap scripts make, read and
// change pixel by pixel. A bitmap made with an invalid size, or disposed,
// answers -1 to every property and method.

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/BitmapDataObject.h"
#include "swf/avm1/globals/GeomPackage.h"
#include "swf/avm1/globals/Globals.h"
#include "swf/player/Clip.h"
#include "swf/player/ExportedCharacters.h"
#include "swf/player/RunContext.h"

#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

// Gives scripts flash.display.BitmapData by pairing a heap object with a shared ScriptBitmap that
// holds the pixels. The object starts without a bitmap and construct attaches one only for a valid
// size, so an object can exist with no pixels behind it. Getters and methods find the bitmap of
// `this` through liveBitmapOf, answer kUnusable when there is none, and otherwise convert their
// arguments before calling ScriptBitmap. The converters and newBitmapDataValue sit outside the
// unnamed namespaces because the drawing and effects sources call them too. installFlashDisplay
// builds the class and does nothing unless the global flash object already exists.
BitmapDataObject* asBitmapData(Object* object) {
    return dynamic_cast<BitmapDataObject*>(object);
}

// The plain pointer holds no reference of its own: it is good while the object's bitmap member
// keeps the ScriptBitmap.
ScriptBitmap* live(Object* self) {
    return liveBitmapOf(Value(self)).get();
}

// Walks global, flash, display, BitmapData on every call instead of caching the class, so a script
// that replaces one of them changes what newBitmapDataValue builds from. A link that is not an
// object ends the walk in null.
Object* currentClass(Vm& vm) {
    Object* flash = vm.global()->get("flash").object();
    Object* display = flash ? flash->get("display").object() : nullptr;
    return display ? display->get("BitmapData").object() : nullptr;
}

Object* allocate(Vm& vm, Object* prototype) {
    return vm.heap().make<BitmapDataObject>(vm, prototype);
}

// new BitmapData(width, height, transparent = true, fillColor = 0xFFFFFFFF).
Value construct(Vm& vm, Object* self, std::span<const Value> args) {
    // installFlashDisplay registers this function in two roles, so `this` may be an object that
    // allocate did not make; there is then nowhere to put pixels.
    BitmapDataObject* data = asBitmapData(self);
    if (!data)
        return {};
    // The sizes stay doubles, which hold every 32-bit unsigned value exactly: -1 turns into
    // 4294967295 and reaches validSize as that. The casts to int come only after the check.
    const double width = toUint32(vm.toNumber(arg(args, 0)));
    const double height = toUint32(vm.toNumber(arg(args, 1)));
    if (!ScriptBitmap::validSize(width, height))
        return {};
    // A missing argument and an explicit undefined both pick the default, here and for the fill
    // colour; args is indexed only once the argument is known to be there.
    const bool transparent = arg(args, 2).isUndefined() || vm.toBoolean(args[2]);
    const std::uint32_t fill = arg(args, 3).isUndefined() ? 0xFFFFFFFFu : colorArg(vm, args[3]);
    // Charged before the pixels are allocated, at four bytes each: 100 by 50 costs 20000 bytes.
    chargeMemory(static_cast<std::size_t>(width * height) * sizeof(std::uint32_t));
    data->bitmap = std::make_shared<ScriptBitmap>(static_cast<int>(width), static_cast<int>(height),
                                                  transparent, fill);
    return {};
}

Value getWidth(Vm&, Object* self, std::span<const Value>) {
    const ScriptBitmap* bitmap = live(self);
    return bitmap ? Value(bitmap->width()) : kUnusable;
}

Value getHeight(Vm&, Object* self, std::span<const Value>) {
    const ScriptBitmap* bitmap = live(self);
    return bitmap ? Value(bitmap->height()) : kUnusable;
}

Value getTransparent(Vm&, Object* self, std::span<const Value>) {
    const ScriptBitmap* bitmap = live(self);
    return bitmap ? Value(bitmap->transparent()) : kUnusable;
}

// Built from plain numbers on each read, so a script that edits the rectangle does not alter the
// bitmap.
Value getRectangle(Vm& vm, Object* self, std::span<const Value>) {
    const ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    return newRectangleValue(vm, PixelRect{0, 0, bitmap->width(), bitmap->height()});
}

Value getPixel(Vm& vm, Object* self, std::span<const Value> args) {
    const ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    const std::uint32_t argb =
        bitmap->getPixel32(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)));
    // Drops the alpha byte, so 0x80FF0000 reads as 0xFF0000. At most 24 bits remain, which keeps
    // the result from being negative, unlike that of getPixel32.
    return Value(static_cast<double>(argb & 0xFFFFFFu));
}

Value getPixel32(Vm& vm, Object* self, std::span<const Value> args) {
    const ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    const std::uint32_t argb =
        bitmap->getPixel32(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)));
    // Passes through a signed 32-bit integer, so alpha of 0x80 or more gives a negative number:
    // 0xFF000000 becomes -16777216, and 0xFFFFFFFF becomes -1, the same number an unusable bitmap
    // answers.
    return Value(static_cast<double>(static_cast<std::int32_t>(argb)));
}

Value setPixel(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    bitmap->setPixel(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)),
                     colorArg(vm, arg(args, 2)));
    return {};
}

Value setPixel32(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    bitmap->setPixel32(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)),
                       colorArg(vm, arg(args, 2)));
    return {};
}

Value fillRect(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    // An argument that is not an object leaves the bitmap untouched. The rectangle may still reach
    // past the edges here, as pixelRectArg does not clip.
    const auto rect = pixelRectArg(vm, arg(args, 0));
    if (!rect)
        return kUnusable;
    bitmap->fillRect(*rect, colorArg(vm, arg(args, 1)));
    return {};
}

Value floodFill(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    bitmap->floodFill(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)),
                      colorArg(vm, arg(args, 2)));
    return {};
}

// copyPixels(source, sourceRect, destPoint, alphaBitmap, alphaPoint,
// mergeAlpha).
Value copyPixels(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    // Holds a shared_ptr to the source, which keeps it allocated while the remaining arguments are
    // converted.
    const auto area = sourceAreaArg(vm, args);
    if (!area)
        return kUnusable;
    const bool mergeAlpha = vm.toBoolean(arg(args, 5));
    // An alpha bitmap that is missing, disposed or no bitmap at all is not an error: the copy then
    // takes the form without one. The same leniency holds for the alpha point, which falls back to
    // a default PixelPoint.
    if (const auto alpha = liveBitmapOf(arg(args, 3))) {
        const PixelPoint alphaAt = pixelPointArg(vm, arg(args, 4)).value_or(PixelPoint{});
        bitmap->copyPixels(*area->source, area->from, area->to, *alpha, alphaAt, mergeAlpha);
    } else {
        bitmap->copyPixels(*area->source, area->from, area->to, mergeAlpha);
    }
    return {};
}

// copyChannel(source, sourceRect, destPoint, sourceChannel, destChannel).
Value copyChannel(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    if (!area)
        return kUnusable;
    // The channel selectors are read as 32-bit numbers and passed on unmasked, unlike the channel
    // options of the noise methods.
    bitmap->copyChannel(*area->source, area->from, area->to, colorArg(vm, arg(args, 3)),
                        colorArg(vm, arg(args, 4)));
    return {};
}

Value clone(Vm& vm, Object* self, std::span<const Value>) {
    const ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    // The new object holds a ScriptBitmap of its own, not a second reference to this one, so each
    // is disposed separately. The memory is charged inside newBitmapDataValue.
    return newBitmapDataValue(vm, std::make_shared<ScriptBitmap>(*bitmap));
}

Value dispose(Vm&, Object* self, std::span<const Value>) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    // Acts on the ScriptBitmap itself and leaves data->bitmap in place, so whoever shares the
    // pointer sees it disposed as well. A second call finds no live bitmap and answers kUnusable.
    bitmap->dispose();
    return {};
}

Value colorTransform(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    const auto rect = pixelRectArg(vm, arg(args, 0));
    // Any object serves as the transform, since colorTransformArg reads its fields by name.
    Object* transform = arg(args, 1).object();
    if (!rect || !transform)
        return kUnusable;
    bitmap->colorTransform(*rect, colorTransformArg(vm, *transform));
    return {};
}

Value scroll(Vm& vm, Object* self, std::span<const Value> args) {
    ScriptBitmap* bitmap = live(self);
    if (!bitmap)
        return kUnusable;
    bitmap->scroll(pixelArg(vm, arg(args, 0)), pixelArg(vm, arg(args, 1)));
    return {};
}

// BitmapData.loadBitmap(linkageId): a copy of the bitmap the movie exports
// under that name.
Value loadBitmap(Vm& vm, Object*, std::span<const Value> args) {
    // A static method has no bitmap in `this` to test, so its failures answer undefined instead of
    // kUnusable.
    RunContext* ctx = vm.runContext();
    if (!ctx || args.empty())
        return {};
    const int rootFrame = vm.root() ? vm.root()->currentFrame() : 0;
    const auto exported = findExport(*ctx, nullptr, vm.toString(args[0]), rootFrame);
    // get_if gives null for an exported character of another kind, so such a name is treated like
    // one that is not exported.
    const Bitmap* image =
        exported && exported->character ? std::get_if<Bitmap>(exported->character) : nullptr;
    if (!image)
        return {};
    // The constructor can leave the new bitmap already disposed, hence the test before it is
    // wrapped.
    auto bitmap = std::make_shared<ScriptBitmap>(*image, true);
    if (bitmap->disposed())
        return {};
    return newBitmapDataValue(vm, std::move(bitmap));
}

// The null setter is what makes the property read-only. The getter runs on each read, so width
// answers -1 as soon as the bitmap is disposed.
void defineReadOnly(Vm& vm, Object* prototype, std::string_view name, NativeCall getter) {
    prototype->defineAccessor(name, vm.newNative(getter), nullptr, flag::kDontEnum);
}

} // namespace

// The common test for a usable bitmap. Null comes back for a value that is no object, an object of
// another class, one whose construction failed on its size, and a disposed bitmap. A null object
// needs no test of its own because dynamic_cast passes null through.
std::shared_ptr<ScriptBitmap> liveBitmapOf(const Value& value) {
    const BitmapDataObject* data = asBitmapData(value.object());
    if (!data || !data->bitmap || data->bitmap->disposed())
        return nullptr;
    return data->bitmap;
}

// Wraps pixels that already exist and skips construct, so no size check happens here. The bitmap
// must not be null: its size is read at once for the charge. The result is undefined when scripts
// have removed the class.
Value newBitmapDataValue(Vm& vm, std::shared_ptr<ScriptBitmap> bitmap) {
    // Made before this is known; charged here, so a script making copies in
    // a loop is stopped like one making strings.
    chargeMemory(static_cast<std::size_t>(bitmap->width()) * bitmap->height() *
                 sizeof(std::uint32_t));
    Object* constructor = currentClass(vm);
    if (!constructor)
        return {};
    // Taken from the class as it stands now, so methods a script added to BitmapData.prototype
    // also reach clones and loaded bitmaps.
    Object* prototype = constructor->get("prototype").object();
    auto* data = vm.heap().make<BitmapDataObject>(vm, prototype);
    data->bitmap = std::move(bitmap);
    return Value(static_cast<Object*>(data));
}

// Serves for signed whole numbers in general: coordinates and sizes here, seeds, octaves and pixel
// counts in the effects.
int pixelArg(Vm& vm, const Value& value) {
    return vm.toInt32(value);
}

// Reading as unsigned lets the negative numbers of getPixel32 go back in unchanged: -16777216 is
// 0xFF000000 again.
std::uint32_t colorArg(Vm& vm, const Value& value) {
    return toUint32(vm.toNumber(value));
}

// Any object will do, not just a Rectangle. Negative positions and sizes pass through, so clipping
// is left to the callee. The braces fix the order of the reads, x first, which a script with
// getters can observe.
std::optional<PixelRect> pixelRectArg(Vm& vm, const Value& value) {
    Object* rect = value.object();
    if (!rect)
        return std::nullopt;
    return PixelRect{pixelArg(vm, rect->get("x")), pixelArg(vm, rect->get("y")),
                     pixelArg(vm, rect->get("width")), pixelArg(vm, rect->get("height"))};
}

// All three arguments are converted before the test, so getters on the rectangle and point run
// even when the source is unusable.
std::optional<SourceArea> sourceAreaArg(Vm& vm, std::span<const Value> args) {
    auto source = liveBitmapOf(arg(args, 0));
    const auto from = pixelRectArg(vm, arg(args, 1));
    const auto to = pixelPointArg(vm, arg(args, 2));
    if (!source || !from || !to)
        return std::nullopt;
    return SourceArea{std::move(source), *from, *to};
}

// Callers choose what a missing point means: sourceAreaArg refuses the call, while copyPixels puts
// a default in place of the alpha point.
std::optional<PixelPoint> pixelPointArg(Vm& vm, const Value& value) {
    Object* point = value.object();
    if (!point)
        return std::nullopt;
    return PixelPoint{pixelArg(vm, point->get("x")), pixelArg(vm, point->get("y"))};
}

Value newRectangleValue(Vm& vm, const PixelRect& rect) {
    const Value args[] = {Value(rect.x), Value(rect.y), Value(rect.width), Value(rect.height)};
    return constructGeom(vm, "Rectangle", args);
}

namespace {

// A multiplier in the format's 8.8 form, or an offset, held to 16 bits.
std::int16_t fixedChannel(double value, double scale) {
    // NaN would pass through clamp, and casting it to an integer is undefined. Infinities become 0
    // too, not the nearest limit.
    if (!std::isfinite(value))
        return 0;
    // Clamping before the cast keeps the value within int16: 0.5 at scale 256 gives 128, -0.3
    // gives -76, and 200 would be 51200 but is held to 32767.
    return static_cast<std::int16_t>(std::clamp(std::trunc(value * scale), -32768.0, 32767.0));
}

} // namespace

// Multipliers are scaled so that 1.0 becomes 256, while offsets keep their value. A field whose
// number is not finite ends as 0, multipliers included, not as the neutral 256.
ColorTransform colorTransformArg(Vm& vm, Object& object) {
    auto number = [&](const char* name) { return vm.toNumber(object.get(name)); };
    ColorTransform out;
    out.rMult = fixedChannel(number("redMultiplier"), 256);
    out.gMult = fixedChannel(number("greenMultiplier"), 256);
    out.bMult = fixedChannel(number("blueMultiplier"), 256);
    out.aMult = fixedChannel(number("alphaMultiplier"), 256);
    out.rAdd = fixedChannel(number("redOffset"), 1);
    out.gAdd = fixedChannel(number("greenOffset"), 1);
    out.bAdd = fixedChannel(number("blueOffset"), 1);
    out.aAdd = fixedChannel(number("alphaOffset"), 1);
    return out;
}

void installFlashDisplay(Vm& vm) {
    if (vm.swfVersion() < 8)
        return;
    Object* flash = vm.global()->get("flash").object();
    if (!flash)
        return;
    Object* display = vm.newObject();
    flash->set("display", Value(display));
    // allocate makes the objects BitmapDataObjects, which the cast in construct and in
    // liveBitmapOf depends on.
    NativeFunction* constructor = vm.newNative(construct, construct, allocate);
    Object* prototype = vm.newObject();
    // The two objects are linked by hand in both directions. newBitmapDataValue follows this link
    // to give its objects their methods, so it has to be in place before a bitmap is wrapped.
    constructor->define("prototype", Value(prototype), flag::kDontEnum | flag::kDontDelete);
    prototype->define("constructor", Value(constructor), flag::kDontEnum);
    display->set("BitmapData", Value(constructor));
    vm.defineMethod(constructor, "loadBitmap", loadBitmap);

    defineReadOnly(vm, prototype, "width", getWidth);
    defineReadOnly(vm, prototype, "height", getHeight);
    defineReadOnly(vm, prototype, "transparent", getTransparent);
    defineReadOnly(vm, prototype, "rectangle", getRectangle);
    vm.defineMethod(prototype, "getPixel", getPixel);
    vm.defineMethod(prototype, "getPixel32", getPixel32);
    vm.defineMethod(prototype, "setPixel", setPixel);
    vm.defineMethod(prototype, "setPixel32", setPixel32);
    vm.defineMethod(prototype, "fillRect", fillRect);
    vm.defineMethod(prototype, "floodFill", floodFill);
    vm.defineMethod(prototype, "copyPixels", copyPixels);
    vm.defineMethod(prototype, "copyChannel", copyChannel);
    vm.defineMethod(prototype, "clone", clone);
    vm.defineMethod(prototype, "dispose", dispose);
    vm.defineMethod(prototype, "colorTransform", colorTransform);
    vm.defineMethod(prototype, "scroll", scroll);
    installBitmapDataEffects(vm, prototype);
    installBitmapDataDrawing(vm, prototype);
}

} // namespace swf::avm1
