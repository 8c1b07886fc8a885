#pragma once
// The script object of a flash.display.BitmapData and what its methods
// share: reading rectangles, points and colours from script values.

#include "swf/avm1/Object.h"
#include "swf/player/ScriptBitmap.h"

#include <memory>
#include <optional>
#include <span>

namespace swf::avm1 {

class Vm;

class BitmapDataObject final : public Object {
  public:
    BitmapDataObject(Vm& vm, Object* proto) : Object(vm, proto, ObjectKind::Other) {}
    // Null until the constructor makes a bitmap of a valid size.
    std::shared_ptr<ScriptBitmap> bitmap;
};

// What a bitmap that cannot be used answers, and a method whose arguments
// cannot be used.
inline const Value kUnusable = Value(-1);

// The bitmap of a BitmapData value that can still be used (made with a
// valid size and not disposed); null otherwise.
std::shared_ptr<ScriptBitmap> liveBitmapOf(const Value& value);
// A new BitmapData object (of the class flash.display holds now) showing
// `bitmap`; undefined when the class is gone.
Value newBitmapDataValue(Vm& vm, std::shared_ptr<ScriptBitmap> bitmap);

// A rectangle's x, y, width and height as whole pixels; nothing when the
// value is not an object.
std::optional<PixelRect> pixelRectArg(Vm& vm, const Value& value);
// A point's x and y as whole pixels; nothing when the value is not an object.
std::optional<PixelPoint> pixelPointArg(Vm& vm, const Value& value);
// How the methods that take pixels from another bitmap begin their
// arguments: the source bitmap, the rectangle of it and the point they go
// to. All three are read, in that order; nothing when any cannot be used.
struct SourceArea {
    std::shared_ptr<ScriptBitmap> source;
    PixelRect from;
    PixelPoint to;
};
std::optional<SourceArea> sourceAreaArg(Vm& vm, std::span<const Value> args);
// A number as a whole pixel coordinate (NaN and infinities give 0).
int pixelArg(Vm& vm, const Value& value);
// A colour or mask word.
std::uint32_t colorArg(Vm& vm, const Value& value);
// A flash.geom.ColorTransform's multipliers and offsets.
ColorTransform colorTransformArg(Vm& vm, Object& object);
// A flash.geom.Rectangle of whole pixels.
Value newRectangleValue(Vm& vm, const PixelRect& rect);

// flash.display.BitmapData's prototype methods that make pixels by chance or
// by testing them (BitmapDataEffects.cpp).
void installBitmapDataEffects(Vm& vm, Object* prototype);
// draw, applyFilter and generateFilterRect (BitmapDataDrawing.cpp).
void installBitmapDataDrawing(Vm& vm, Object* prototype);

} // namespace swf::avm1
