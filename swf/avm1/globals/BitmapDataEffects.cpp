// BitmapData methods that make pixels by chance (noise, perlinNoise,
// pixelDissolve), mix bitmaps (merge, paletteMap, threshold) or test them
// (compare, getColorBoundsRect, hitTest).

#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/ArrayLike.h"
#include "swf/avm1/globals/BitmapDataObject.h"
#include "swf/player/BitmapNoise.h"
#include "swf/player/BitmapQueries.h"

#include <algorithm>
#include <array>

namespace swf::avm1 {

namespace {

// Turns script arguments into settings for the routines that fill, mix and test pixels, and their
// results back into script values. Each method begins with self, which gives a live bitmap or
// null; on null, compare answers -2 and the others kUnusable. Methods that copy from a source take
// arguments 0 to 2 through sourceAreaArg, and their own options start at index 3. Nothing is
// remembered here between calls: seeds arrive as arguments, and pixelDissolve returns the one to
// pass next time.
constexpr std::uint32_t kColorChannels = kRedChannel | kGreenChannel | kBlueChannel;

// Returns a counted reference, so the bitmap stays allocated for the whole method, argument
// conversions included.
std::shared_ptr<ScriptBitmap> self(Object* object) {
    return liveBitmapOf(Value(object));
}

// Undefined selects red, green and blue but not alpha. A given number keeps its low four bits, so
// 0x1F becomes 0xF, and an explicit 0 stays 0 instead of turning into the default.
std::uint32_t channelsArg(Vm& vm, const Value& value) {
    return value.isUndefined() ? kColorChannels : colorArg(vm, value) & 0xFu;
}

// noise(randomSeed, low = 0, high = 255, channelOptions = 7, grayScale).
Value noise(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    // Only the low byte of each bound counts: 300 becomes 44 and -1 becomes 255. The two are not
    // put in order here.
    const std::uint32_t low = arg(args, 1).isUndefined() ? 0u : colorArg(vm, args[1]) & 0xFFu;
    const std::uint32_t high = arg(args, 2).isUndefined() ? 255u : colorArg(vm, args[2]) & 0xFFu;
    fillWithNoise(*bitmap, pixelArg(vm, arg(args, 0)), low, high, channelsArg(vm, arg(args, 3)),
                  vm.toBoolean(arg(args, 4)));
    return {};
}

// Takes at most one point per octave: five points with three octaves give three offsets. The list
// can also be shorter than the octaves, or empty when the argument is no object.
std::vector<std::pair<double, double>> offsetsArg(Vm& vm, const Value& value, int octaves) {
    std::vector<std::pair<double, double>> offsets;
    Object* list = value.object();
    if (!list)
        return offsets;
    const ArrayLike points(vm, *list);
    // Negative octaves are raised to 0 before the cast, as they would otherwise become a huge
    // count and let every point through.
    const std::size_t count =
        std::min<std::size_t>(points.length(), static_cast<std::size_t>(std::max(octaves, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        Object* point = points.get(i).object();
        // A missing point becomes a zero offset instead of being skipped, so the points after it
        // keep their octave.
        if (!point) {
            offsets.emplace_back(0.0, 0.0);
            continue;
        }
        // Read as doubles and not through pixelArg, so fractions of a pixel survive.
        offsets.emplace_back(vm.toNumber(point->get("x")), vm.toNumber(point->get("y")));
    }
    return offsets;
}

// perlinNoise(baseX, baseY, numOctaves, randomSeed, stitch, fractalNoise,
// channelOptions = 7, grayScale, offsets).
Value perlinNoise(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    PerlinSettings settings;
    settings.baseX = vm.toNumber(arg(args, 0));
    settings.baseY = vm.toNumber(arg(args, 1));
    settings.octaves = std::max(pixelArg(vm, arg(args, 2)), 0);
    settings.seed = pixelArg(vm, arg(args, 3));
    settings.stitch = vm.toBoolean(arg(args, 4));
    settings.fractal = vm.toBoolean(arg(args, 5));
    settings.channels = channelsArg(vm, arg(args, 6));
    settings.grayscale = vm.toBoolean(arg(args, 7));
    // Needs settings.octaves to be set already, since that limits how many points are read.
    settings.offsets = offsetsArg(vm, arg(args, 8), settings.octaves);
    fillWithPerlinNoise(*bitmap, settings);
    return {};
}

// pixelDissolve(source, sourceRect, destPoint, randomSeed, numPixels,
// fillColor): the seed to go on with.
Value pixelDissolve(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    if (!area)
        return kUnusable;
    const std::int32_t seed = pixelArg(vm, arg(args, 3));
    // Stays signed, so a negative count reaches dissolvePixels as it is.
    const std::int64_t count = pixelArg(vm, arg(args, 4));
    const std::uint32_t fill = colorArg(vm, arg(args, 5));
    return Value(dissolvePixels(*bitmap, *area->source, area->from, area->to, seed, count, fill));
}

// threshold(source, sourceRect, destPoint, operation, threshold, color,
// mask, copySource): how many pixels passed.
Value threshold(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    // The operation is converted to a string even when the area turns out to be unusable; a name
    // that matches no test refuses the call before a pixel changes.
    const auto test = thresholdTestNamed(vm.toString(arg(args, 3)));
    if (!area || !test)
        return kUnusable;
    ThresholdSettings settings;
    settings.test = *test;
    settings.threshold = colorArg(vm, arg(args, 4));
    settings.color = colorArg(vm, arg(args, 5));
    // Without a mask all 32 bits take part; a mask given as 0 is kept as 0.
    settings.mask = arg(args, 6).isUndefined() ? 0xFFFFFFFFu : colorArg(vm, args[6]);
    settings.copySource = vm.toBoolean(arg(args, 7));
    return Value(static_cast<double>(
        applyThreshold(*bitmap, *area->source, area->from, area->to, settings)));
}

// merge(source, sourceRect, destPoint, redMult, greenMult, blueMult,
// alphaMult).
Value merge(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    if (!area)
        return kUnusable;
    std::uint32_t multipliers[4];
    // Clamped while still signed, so -5 becomes 0; cast first, it would wrap to a huge number and
    // end as 256. A value of 300 is held to 256.
    for (std::size_t i = 0; i < 4; ++i)
        multipliers[i] =
            static_cast<std::uint32_t>(std::clamp(pixelArg(vm, arg(args, 3 + i)), 0, 256));
    bitmap->merge(*area->source, area->from, area->to, multipliers);
    return {};
}

// A palette for one channel: the array's entries, or the channel kept in
// place where there is no array.
std::array<std::uint32_t, 256> paletteArg(Vm& vm, const Value& value, int shift) {
    std::array<std::uint32_t, 256> table{};
    // Fills in the identity first: with shift 16, entry 0x80 is 0x800000, the same red it stands
    // for.
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = i << shift;
    Object* list = value.object();
    if (!list)
        return table;
    const ArrayLike entries(vm, *list);
    // A short array replaces only the first entries and the rest stay identity; entries past 256
    // are ignored. Script entries are taken as full 32-bit values without a shift, so one for red
    // can also carry bits of other channels.
    const std::size_t count = std::min<std::size_t>(entries.length(), 256);
    for (std::size_t i = 0; i < count; ++i)
        table[i] = colorArg(vm, entries.get(i));
    return table;
}

// paletteMap(source, sourceRect, destPoint, redArray, greenArray,
// blueArray, alphaArray).
Value paletteMap(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    const auto area = sourceAreaArg(vm, args);
    if (!area)
        return kUnusable;
    // The shifts follow the ARGB layout of a pixel, with alpha in the top byte although its array
    // comes last among the arguments.
    const auto red = paletteArg(vm, arg(args, 3), 16);
    const auto green = paletteArg(vm, arg(args, 4), 8);
    const auto blue = paletteArg(vm, arg(args, 5), 0);
    const auto alpha = paletteArg(vm, arg(args, 6), 24);
    bitmap->paletteMap(*area->source, area->from, area->to, red, green, blue, alpha);
    return {};
}

// compare(other): 0 when alike, a bitmap of the differences otherwise;
// -1 for no bitmap, -2 for a disposed one, -3 and -4 for other widths and
// heights.
Value compare(Vm& vm, Object* object, std::span<const Value> args) {
    // A disposed bitmap answers -2 on either side, so the code alone does not tell which of the
    // two it was.
    const auto bitmap = self(object);
    if (!bitmap)
        return Value(-2);
    // The class is tested before liveness, which separates -1 for something that is no BitmapData
    // from -2 for one without usable pixels. Passing this test also means args[0] exists.
    if (!dynamic_cast<BitmapDataObject*>(arg(args, 0).object()))
        return Value(-1);
    const auto other = liveBitmapOf(args[0]);
    if (!other)
        return Value(-2);
    // Width is compared first, so bitmaps that differ in both answer -3. Past both tests the sizes
    // are equal, and differenceOf gets two bitmaps of the same shape.
    if (other->width() != bitmap->width())
        return Value(-3);
    if (other->height() != bitmap->height())
        return Value(-4);
    auto difference = differenceOf(*bitmap, *other);
    // No bitmap from differenceOf means the two are alike; otherwise the result becomes a new
    // script object, charged like a clone.
    if (!difference)
        return Value(0);
    return newBitmapDataValue(vm, std::move(difference));
}

// getColorBoundsRect(mask, color, findColor = true).
Value getColorBoundsRect(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    // Only a defined value that converts to false turns findColor off; undefined counts as
    // missing.
    const bool findColor = arg(args, 2).isUndefined() || vm.toBoolean(args[2]);
    const PixelRect bounds =
        colorBounds(*bitmap, colorArg(vm, arg(args, 0)), colorArg(vm, arg(args, 1)), findColor);
    return newRectangleValue(vm, bounds);
}

// hitTest(firstPoint, firstAlphaThreshold, secondObject, secondBitmapPoint,
// secondAlphaThreshold): the second object is a point, a rectangle or
// another bitmap, all in the same space as firstPoint.
Value hitTest(Vm& vm, Object* object, std::span<const Value> args) {
    const auto bitmap = self(object);
    if (!bitmap)
        return kUnusable;
    const auto at = pixelPointArg(vm, arg(args, 0));
    // All three forms need both the first point and some object to test against, so this is
    // settled before the kinds are told apart.
    Object* second = arg(args, 2).object();
    if (!at || !second)
        return kUnusable;
    const std::uint32_t threshold = colorArg(vm, arg(args, 1)) & 0xFFu;
    // Bitmaps have to be told apart first, because a BitmapData has a width property too. A
    // disposed one is refused inside this branch and not read as a rectangle.
    if (dynamic_cast<BitmapDataObject*>(second)) {
        const auto other = liveBitmapOf(args[2]);
        const auto otherAt = pixelPointArg(vm, arg(args, 3));
        if (!other || !otherAt)
            return kUnusable;
        // Defaults to 1 when left out, while the first threshold has no default of its own; both
        // keep only the low byte, so 256 becomes 0.
        const std::uint32_t otherThreshold =
            arg(args, 4).isUndefined() ? 1u : colorArg(vm, args[4]) & 0xFFu;
        return Value(hitsBitmap(*bitmap, *at, threshold, *other, *otherAt, otherThreshold));
    }
    // A width property is all that marks a rectangle; an object without one is taken as a point.
    if (second->has("width")) {
        PixelRect rect = pixelRectArg(vm, args[2]).value_or(PixelRect{});
        // Shifts the rectangle into the bitmap's own coordinates: with firstPoint at 10, 10, a
        // rectangle at 15, 12 is tested at 5, 2. The point below is shifted the same way, while
        // hitsBitmap is given both positions unshifted.
        rect.x -= at->x;
        rect.y -= at->y;
        return Value(hitsRect(*bitmap, rect, threshold));
    }
    const PixelPoint point = pixelPointArg(vm, args[2]).value_or(PixelPoint{});
    return Value(hitsPoint(*bitmap, point.x - at->x, point.y - at->y, threshold));
}

} // namespace

void installBitmapDataEffects(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "noise", noise);
    vm.defineMethod(prototype, "perlinNoise", perlinNoise);
    vm.defineMethod(prototype, "pixelDissolve", pixelDissolve);
    vm.defineMethod(prototype, "threshold", threshold);
    vm.defineMethod(prototype, "merge", merge);
    vm.defineMethod(prototype, "paletteMap", paletteMap);
    vm.defineMethod(prototype, "compare", compare);
    vm.defineMethod(prototype, "getColorBoundsRect", getColorBoundsRect);
    vm.defineMethod(prototype, "hitTest", hitTest);
}

} // namespace swf::avm1
