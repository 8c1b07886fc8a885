/*
 * Recolours pixels one at a time through a 4x5 matrix, going to straight colour and back around
 * the sums; no pixel depends on another, so a surface is done in place.
 */
#include "swf/render/filters/ColorMatrixFilter.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

std::uint8_t channel(const float* row, const float in[4]) {
    float sum = finiteOrZero(row[4]);
    // An identity red row with an offset of 20 turns red 250 into 270, which the clamp cuts to
    // 255.
    for (int i = 0; i < 4; ++i)
        sum += finiteOrZero(row[i]) * in[i];
    // Rounded to the nearest level once clamped.
    return static_cast<std::uint8_t>(std::lround(std::clamp(sum, 0.0f, 255.0f)));
}

} // namespace

Pixel applyColorMatrix(const ColorMatrix& matrix, Pixel pixel) {
    const Rgba straight = unpremultiply(pixel);
    const float in[4] = {static_cast<float>(straight.r), static_cast<float>(straight.g),
                         static_cast<float>(straight.b), static_cast<float>(straight.a)};
    // Rows start five apart: four weights and an offset.
    const Rgba out{channel(&matrix[0], in), channel(&matrix[5], in), channel(&matrix[10], in),
                   channel(&matrix[15], in)};
    return premultiply(out);
}

void applyColorMatrix(const ColorMatrix& matrix, Surface& surface) {
    for (Pixel& p : surface.pixels)
        p = applyColorMatrix(matrix, p);
}

} // namespace swf::render
