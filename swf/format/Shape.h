#pragma once
// A parsed shape: flat style tables and one flat list of edges.

#include "swf/format/Bitmap.h"
#include "swf/format/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

using CharacterId = std::uint16_t;

enum class SpreadMode : std::uint8_t { Pad, Reflect, Repeat };
enum class Interpolation : std::uint8_t { Normal, LinearRgb };

struct GradientStop {
    std::uint8_t ratio = 0; // 0..255 along the gradient
    Rgba color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// Gradients live in a square from -16384 to 16384 twips ("gradient space");
// `matrix` maps it into shape space.
struct Gradient {
    Matrix matrix;
    SpreadMode spread = SpreadMode::Pad;
    Interpolation interpolation = Interpolation::Normal;
    std::vector<GradientStop> stops; // at most 15, in file order
    double focalPoint = 0.0;         // -1..1, focal gradients only
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

enum class FillKind : std::uint8_t { Solid, LinearGradient, RadialGradient, FocalGradient, Bitmap };

struct FillStyle {
    FillKind kind = FillKind::Solid;
    Rgba color;        // Solid
    Gradient gradient; // the three gradient kinds
    // Bitmap: the matrix maps bitmap pixels (one pixel = one unit) into twips.
    CharacterId bitmapId = 0;
    Matrix bitmapMatrix;
    bool bitmapRepeat = true;
    bool bitmapSmoothed = true;
    // A bitmap a script holds (BitmapData), in place of `bitmapId`; it is
    // drawn as it is at the time.
    std::shared_ptr<const Bitmap> liveBitmap;

    bool isGradient() const {
        return kind == FillKind::LinearGradient || kind == FillKind::RadialGradient ||
               kind == FillKind::FocalGradient;
    }
    friend bool operator==(const FillStyle&, const FillStyle&) = default;
};

enum class CapStyle : std::uint8_t { Round, None, Square };
enum class JoinStyle : std::uint8_t { Round, Bevel, Miter };

struct LineStyle {
    Twips width = 0;
    Rgba color;
    // The rest comes from the richer line style of DefineShape4 and morph
    // shape 2; older tags leave the defaults (round caps and joins).
    CapStyle startCap = CapStyle::Round;
    CapStyle endCap = CapStyle::Round;
    JoinStyle join = JoinStyle::Round;
    double miterLimit = 3.0; // factor of the half width, miter joins only
    bool noHScale = false;
    bool noVScale = false;
    bool pixelHinting = false;
    bool noClose = false;
    std::optional<FillStyle> fill; // stroke painted with a fill instead of `color`
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// One straight or quadratic edge. Style indices refer to the shape-wide
// tables: 0 means none, n means fills[n - 1] / lines[n - 1]. fill0 is the fill
// on the left of the edge's direction, fill1 the one on its right.
struct Edge {
    Point from;
    Point control; // curved edges only
    Point to;
    bool curved = false;
    bool startsSubpath = false; // a move (or a style change) came before this edge
    std::uint32_t fill0 = 0;
    std::uint32_t fill1 = 0;
    std::uint32_t line = 0;
    friend bool operator==(const Edge&, const Edge&) = default;
};

struct Shape {
    Rect bounds;     // including stroke widths
    Rect edgeBounds; // DefineShape4 only; equals `bounds` otherwise
    bool nonZeroWinding = false;
    bool usesScalingStrokes = false;
    bool usesNonScalingStrokes = false;
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<Edge> edges;
};

} // namespace swf
