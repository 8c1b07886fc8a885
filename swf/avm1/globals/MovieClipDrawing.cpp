// MovieClip's pen: fills, lines and gradients drawn by scripts under the
// clip's children. Coordinates and widths come in pixels.

#include "swf/avm1/Object.h"
#include "swf/avm1/Vm.h"
#include "swf/avm1/globals/Args.h"
#include "swf/avm1/globals/ArrayLike.h"
#include "swf/avm1/globals/MovieClipMethods.h"
#include "swf/player/Clip.h"
#include "swf/player/Drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace swf::avm1 {

namespace {

// Far enough for any stage, near enough that sums of twips cannot overflow.
constexpr double kFarthestPixel = 1 << 22;
constexpr std::size_t kMaxGradientStops = 15;
// Gradient space spans this many pixels (32768 twips).
constexpr double kGradientSpanPixels = 1638.4;

// Null when the receiver has no clip; each pen method then returns undefined without drawing.
Drawing* drawingOf(Object* self) {
    Clip* clip = thisClip(self);
    return clip ? &clip->drawingForScript() : nullptr;
}

Twips toTwips(double pixels) {
    if (!std::isfinite(pixels))
        return 0;
    // Clamping comes before scaling, so the largest result is 4194304 * 20 = 83886080 twips, well
    // inside 32 bits. Fractions round to the nearest twip: 1.23 pixels is 24.6 twips and becomes
    // 25.
    return static_cast<Twips>(
        std::lround(std::clamp(pixels, -kFarthestPixel, kFarthestPixel) * kTwipsPerPixel));
}

// Reads the pair at first and first + 1. The braces fix the order, so x is converted before y,
// which a script can notice when the arguments are objects with their own conversions.
Point pointArg(Vm& vm, std::span<const Value> args, std::size_t first) {
    return Point{toTwips(vm.toNumber(arg(args, first))),
                 toTwips(vm.toNumber(arg(args, first + 1)))};
}

// Percent (0..100, 100 when missing) as a byte.
std::uint8_t alphaArg(Vm& vm, const Value& percent) {
    if (percent.isUndefined())
        return 255;
    // Only undefined counts as missing. Other values are converted, and one that gives no finite
    // number makes the colour fully transparent rather than opaque.
    const double value = vm.toNumber(percent);
    if (!std::isfinite(value))
        return 0;
    // The clamp keeps the cast within a byte, and the cast drops the fraction: 50 gives 127.5 and
    // so 127.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 100.0) * 255.0 / 100.0);
}

Rgba colorArg(Vm& vm, const Value& rgb, std::uint8_t alpha) {
    // The narrowing casts keep one byte each, so 0xFF8040 splits into FF, 80 and 40. Bits above
    // the low 24 are dropped; opacity comes from the separate argument alone.
    const auto packed = static_cast<std::uint32_t>(vm.toInt32(rgb));
    return Rgba{static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
                static_cast<std::uint8_t>(packed), alpha};
}

// Missing or non-numeric properties count as 0, so an incomplete layout object still gives a
// matrix with finite entries.
double numberProperty(Vm& vm, Object& object, std::string_view name) {
    const double value = vm.toNumber(object.get(name));
    return std::isfinite(value) ? value : 0.0;
}

// Where gradient space lands: a box {matrixType: "box", x, y, w, h, r} the
// gradient stretches over, or the factors {a, b, c, d, tx, ty} of a matrix
// whose translation is in pixels.
Matrix gradientMatrix(Vm& vm, Object& layout) {
    if (vm.toString(layout.get("matrixType")) == "box") {
        const double x = numberProperty(vm, layout, "x");
        const double y = numberProperty(vm, layout, "y");
        const double w = numberProperty(vm, layout, "w");
        const double h = numberProperty(vm, layout, "h");
        const double r = numberProperty(vm, layout, "r");
        // The scales shrink the whole gradient span to the box: a w of 163.84 gives 0.1. The span
        // is centred on the origin, so the translation below is the box's centre, not its corner:
        // x 10 and w 100 give 60 pixels, or 1200 twips.
        const double sx = w / kGradientSpanPixels;
        const double sy = h / kGradientSpanPixels;
        // The angle r is in radians. Both x factors (a and c) carry sx and both y factors (b and
        // d) carry sy, so the gradient is turned first and stretched to the box afterwards.
        // Swapping the scales in b and c would change every rotated gradient whose box is not
        // square.
        return Matrix{std::cos(r) * sx, std::sin(r) * sy,           -std::sin(r) * sx,
                      std::cos(r) * sy, double(toTwips(x + w / 2)), double(toTwips(y + h / 2))};
    }
    // Any matrixType other than exactly "box" ends here. The four factors are used as given,
    // without the span scaling, and only the translation is converted to twips.
    return Matrix{numberProperty(vm, layout, "a"),
                  numberProperty(vm, layout, "b"),
                  numberProperty(vm, layout, "c"),
                  numberProperty(vm, layout, "d"),
                  double(toTwips(numberProperty(vm, layout, "tx"))),
                  double(toTwips(numberProperty(vm, layout, "ty")))};
}

SpreadMode spreadArg(Vm& vm, const Value& value) {
    const std::string name = vm.toString(value);
    if (name == "reflect")
        return SpreadMode::Reflect;
    if (name == "repeat")
        return SpreadMode::Repeat;
    // Unknown names and a missing argument both fall back to padding.
    return SpreadMode::Pad;
}

// The stops, or none when the lists differ in length or a ratio falls
// outside 0..255 once truncated, as the reference refuses such gradients
// (NaN passes, as 0).
std::vector<GradientStop> gradientStops(Vm& vm, Object& colors, Object& alphas, Object& ratios) {
    const ArrayLike colorList(vm, colors);
    const ArrayLike alphaList(vm, alphas);
    const ArrayLike ratioList(vm, ratios);
    const std::size_t count = colorList.length();
    // An empty result is the sign of refusal. Three empty lists give it as well, and gradientFill
    // treats both cases alike.
    if (alphaList.length() != count || ratioList.length() != count)
        return {};
    std::vector<GradientStop> stops;
    // Stops past the fifteenth are dropped, not refused, and are never read: a ratio of 300 in
    // sixteenth place does no harm to the gradient.
    for (std::size_t i = 0; i < std::min(count, kMaxGradientStops); ++i) {
        // Truncating before the range test lets -0.5 pass as 0 and 255.9 as 255, while 256 refuses
        // the whole gradient.
        const double ratio = std::trunc(vm.toNumber(ratioList.get(i)));
        if (ratio < 0.0 || ratio > 255.0)
            return {};
        GradientStop stop;
        // NaN fails both comparisons above and so gets this far; it must be replaced before the
        // cast, which is undefined for NaN.
        stop.ratio = static_cast<std::uint8_t>(std::isnan(ratio) ? 0.0 : ratio);
        stop.color = colorArg(vm, colorList.get(i), alphaArg(vm, alphaList.get(i)));
        stops.push_back(stop);
    }
    return stops;
}

// The fill beginGradientFill describes, or nothing when it describes none.
std::optional<FillStyle> gradientFill(Vm& vm, std::span<const Value> args) {
    // Too many arguments refuse the gradient outright instead of being ignored.
    if (args.size() > 8)
        return std::nullopt;
    Object* colors = arg(args, 1).object();
    Object* alphas = arg(args, 2).object();
    Object* ratios = arg(args, 3).object();
    Object* matrix = arg(args, 4).object();
    // All four must be objects; a primitive or missing argument gives null here and refuses the
    // gradient.
    if (!colors || !alphas || !ratios || !matrix)
        return std::nullopt;
    const std::string type = vm.toString(arg(args, 0));
    if (type != "linear" && type != "radial")
        return std::nullopt;
    FillStyle fill;
    fill.gradient.stops = gradientStops(vm, *colors, *alphas, *ratios);
    if (fill.gradient.stops.empty())
        return std::nullopt;
    fill.gradient.matrix = gradientMatrix(vm, *matrix);
    fill.gradient.spread = spreadArg(vm, arg(args, 5));
    fill.gradient.interpolation =
        vm.toString(arg(args, 6)) == "linearRGB" ? Interpolation::LinearRgb : Interpolation::Normal;
    const double focal = args.size() > 7 ? vm.toNumber(args[7]) : 0.0;
    fill.gradient.focalPoint = std::isfinite(focal) ? std::clamp(focal, -1.0, 1.0) : 0.0;
    // The focal point matters only for radial gradients. A radial one whose focal point is 0,
    // missing or not finite stays a plain radial gradient.
    if (type == "linear")
        fill.kind = FillKind::LinearGradient;
    else
        fill.kind =
            fill.gradient.focalPoint != 0.0 ? FillKind::FocalGradient : FillKind::RadialGradient;
    return fill;
}

CapStyle capArg(Vm& vm, const Value& value) {
    const std::string name = vm.toString(value);
    if (name == "none")
        return CapStyle::None;
    if (name == "square")
        return CapStyle::Square;
    return CapStyle::Round;
}

JoinStyle joinArg(Vm& vm, const Value& value) {
    const std::string name = vm.toString(value);
    if (name == "miter")
        return JoinStyle::Miter;
    if (name == "bevel")
        return JoinStyle::Bevel;
    return JoinStyle::Round;
}

// lineStyle(thickness, rgb, alpha, pixelHinting, noScale, capsStyle,
// jointStyle, miterLimit); no thickness means no line.
std::optional<LineStyle> lineStyleArgs(Vm& vm, std::span<const Value> args) {
    if (arg(args, 0).isUndefined())
        return std::nullopt;
    // Indexing args directly is allowed because a missing argument would have read as undefined
    // and returned above. The same holds for args[4] and args[7] below.
    const double thickness = vm.toNumber(args[0]);
    LineStyle line;
    // A thickness that is no finite number gives width 0, which is still a line style, unlike
    // undefined. Large values stop at 255 pixels, or 5100 twips.
    line.width = toTwips(std::isfinite(thickness) ? std::clamp(thickness, 0.0, 255.0) : 0.0);
    line.color = colorArg(vm, arg(args, 1), alphaArg(vm, arg(args, 2)));
    line.pixelHinting = vm.toBoolean(arg(args, 3));
    const std::string noScale = arg(args, 4).isUndefined() ? "" : vm.toString(args[4]);
    // The name tells which direction still scales, so "vertical" switches off horizontal scaling
    // and "horizontal" switches off vertical. Any other text leaves both on.
    line.noHScale = noScale == "none" || noScale == "vertical";
    line.noVScale = noScale == "none" || noScale == "horizontal";
    line.startCap = line.endCap = capArg(vm, arg(args, 5));
    line.join = joinArg(vm, arg(args, 6));
    const double miter = arg(args, 7).isUndefined() ? 3.0 : vm.toNumber(args[7]);
    // A missing or non-finite limit becomes 3, while finite ones are held to 1..255, so 0.5
    // becomes 1.
    line.miterLimit = std::isfinite(miter) ? std::clamp(miter, 1.0, 255.0) : 3.0;
    return line;
}

Value beginFill(Vm& vm, Object* self, std::span<const Value> args) {
    Drawing* drawing = drawingOf(self);
    if (!drawing)
        return {};
    // Without a colour the call closes the current fill instead of starting one.
    if (arg(args, 0).isUndefined()) {
        drawing->endFill();
        return {};
    }
    FillStyle fill;
    fill.color = colorArg(vm, args[0], alphaArg(vm, arg(args, 1)));
    drawing->beginFill(fill);
    return {};
}

Value beginGradientFill(Vm& vm, Object* self, std::span<const Value> args) {
    Drawing* drawing = drawingOf(self);
    if (!drawing)
        return {};
    // A refused gradient also ends the fill in progress, so later shapes are not painted with the
    // previous style.
    if (const auto fill = gradientFill(vm, args))
        drawing->beginFill(*fill);
    else
        drawing->endFill();
    return {};
}

Value endFill(Vm&, Object* self, std::span<const Value>) {
    if (Drawing* drawing = drawingOf(self))
        drawing->endFill();
    return {};
}

Value lineStyle(Vm& vm, Object* self, std::span<const Value> args) {
    if (Drawing* drawing = drawingOf(self))
        drawing->setLineStyle(lineStyleArgs(vm, args));
    return {};
}

// lineGradientStyle takes beginGradientFill's arguments; one that describes
// no gradient leaves the stroke as it is.
Value lineGradientStyle(Vm& vm, Object* self, std::span<const Value> args) {
    Drawing* drawing = drawingOf(self);
    if (!drawing)
        return {};
    if (const auto fill = gradientFill(vm, args))
        drawing->setLineFill(*fill);
    return {};
}

Value moveTo(Vm& vm, Object* self, std::span<const Value> args) {
    // With fewer than two arguments the call is ignored rather than filled up with zeros; extra
    // arguments are not read.
    if (Drawing* drawing = drawingOf(self); drawing && args.size() >= 2)
        drawing->moveTo(pointArg(vm, args, 0));
    return {};
}

Value lineTo(Vm& vm, Object* self, std::span<const Value> args) {
    if (Drawing* drawing = drawingOf(self); drawing && args.size() >= 2)
        drawing->lineTo(pointArg(vm, args, 0));
    return {};
}

Value curveTo(Vm& vm, Object* self, std::span<const Value> args) {
    // The first pair is the control point and the second the end of the curve; all four numbers
    // are required.
    if (Drawing* drawing = drawingOf(self); drawing && args.size() >= 4)
        drawing->curveTo(pointArg(vm, args, 0), pointArg(vm, args, 2));
    return {};
}

Value clear(Vm&, Object* self, std::span<const Value>) {
    if (Drawing* drawing = drawingOf(self))
        drawing->clear();
    return {};
}

} // namespace

// Nothing here depends on the movie's version, unlike the depth and geometry methods.
void installMovieClipDrawingMethods(Vm& vm, Object* prototype) {
    vm.defineMethod(prototype, "beginFill", beginFill);
    vm.defineMethod(prototype, "beginGradientFill", beginGradientFill);
    vm.defineMethod(prototype, "endFill", endFill);
    vm.defineMethod(prototype, "lineStyle", lineStyle);
    vm.defineMethod(prototype, "lineGradientStyle", lineGradientStyle);
    vm.defineMethod(prototype, "moveTo", moveTo);
    vm.defineMethod(prototype, "lineTo", lineTo);
    vm.defineMethod(prototype, "curveTo", curveTo);
    vm.defineMethod(prototype, "clear", clear);
}

} // namespace swf::avm1
