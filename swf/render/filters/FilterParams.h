#pragma once
// The settings of the eight bitmap filters, in the units the movie and the
// script classes use: blur sizes and distances in stage pixels, angles in
// radians, strength as a factor.

#include "swf/format/Geometry.h"
#include "swf/format/Shape.h"
#include "swf/render/filters/ColorMatrixFilter.h"

#include <variant>
#include <vector>

namespace swf::render {

struct BlurParams {
    float blurX = 4.0f;
    float blurY = 4.0f;
    int passes = 1; // the quality: how many box passes run
};

// Which side of the object's edge a bevel or gradient filter draws on.
enum class BevelType : std::uint8_t { Inner, Outer, Full };

// A drop shadow; a glow is a shadow that is not moved.
struct ShadowParams {
    Rgba color{0, 0, 0, 255};
    BlurParams blur;
    float angle = 0.0f;
    float distance = 0.0f;
    float strength = 1.0f;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false; // the shadow alone, without the object over it
};

struct BevelParams {
    Rgba highlight{255, 255, 255, 255};
    Rgba shadow{0, 0, 0, 255};
    BlurParams blur;
    float angle = 0.0f;
    float distance = 0.0f;
    float strength = 1.0f;
    BevelType type = BevelType::Inner;
    bool knockout = false;
};

// Gradient glow and gradient bevel: the filter's strength picks a colour of
// the ramp instead of scaling one colour's alpha.
struct GradientFilterParams {
    bool bevel = false; // a gradient bevel; otherwise a gradient glow
    std::vector<GradientStop> stops;
    BlurParams blur;
    float angle = 0.0f;
    float distance = 0.0f;
    float strength = 1.0f;
    BevelType type = BevelType::Inner;
    bool knockout = false;
};

struct ConvolutionParams {
    int columns = 0;
    int rows = 0;
    std::vector<float> matrix; // rows * columns weights, row by row
    float divisor = 1.0f;
    float bias = 0.0f;
    bool preserveAlpha = true;
    bool clamp = true; // edge pixels repeat past the edges; otherwise the default colour
    Rgba defaultColor{0, 0, 0, 0};
};

struct ColorMatrixParams {
    ColorMatrix matrix = kIdentityColorMatrix;
};

using FilterParams = std::variant<BlurParams, ShadowParams, BevelParams, GradientFilterParams,
                                  ConvolutionParams, ColorMatrixParams>;

} // namespace swf::render
