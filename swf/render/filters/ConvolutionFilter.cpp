/*
 * Replaces each pixel of a surface with a weighted sum over the matrix cells laid around it.
 * applyConvolution checks the matrix and settles divisor and bias once, then convolveAt gathers
 * the neighbours through sourceAt, which decides what lies past the edges. Sums are taken on
 * straight colours and premultiplied again at the end.
 */
#include "swf/render/filters/ConvolutionFilter.h"

#include "swf/render/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace swf::render {

namespace {

struct Sum {
    float r = 0, g = 0, b = 0, a = 0;
};

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

Rgba sourceAt(const Surface& source, const ConvolutionParams& p, int x, int y) {
    // The upper bounds need a surface at least one pixel wide and high, which applyConvolution has
    // checked.
    if (p.clamp) {
        x = std::clamp(x, 0, source.width - 1);
        y = std::clamp(y, 0, source.height - 1);
    } else if (x < 0 || y < 0 || x >= source.width || y >= source.height) {
        return p.defaultColor;
    }
    return unpremultiply(source.at(x, y));
}

Pixel convolveAt(const Surface& source, const ConvolutionParams& p, float divisor, float bias,
                 int x, int y) {
    Sum sum;
    // Three columns cover x - 1 to x + 1; four cover x - 2 to x + 1, one more on the left.
    const int left = x - p.columns / 2;
    const int top = y - p.rows / 2;
    for (int j = 0; j < p.rows; ++j)
        for (int i = 0; i < p.columns; ++i) {
            const float w = finiteOr(p.matrix[static_cast<std::size_t>(j * p.columns + i)], 0.0f);
            if (w == 0.0f)
                continue;
            const Rgba c = sourceAt(source, p, left + i, top + j);
            sum.r += w * c.r;
            sum.g += w * c.g;
            sum.b += w * c.b;
            sum.a += w * c.a;
        }
    const std::uint8_t alpha = p.preserveAlpha ? static_cast<std::uint8_t>(source.at(x, y) >> 24)
                                               : toByte(sum.a / divisor + bias);
    return premultiply(Rgba{toByte(sum.r / divisor + bias), toByte(sum.g / divisor + bias),
                            toByte(sum.b / divisor + bias), alpha});
}

} // namespace

void applyConvolution(Surface& surface, const ConvolutionParams& params) {
    const auto cells = static_cast<std::size_t>(std::max(params.columns, 0)) *
                       static_cast<std::size_t>(std::max(params.rows, 0));
    // convolveAt indexes the matrix by columns and rows without checking, so the counts must match
    // here.
    if (cells == 0 || cells != params.matrix.size() || surface.width <= 0 || surface.height <= 0)
        return;
    float divisor = finiteOr(params.divisor, 1.0f);
    if (divisor == 0.0f)
        divisor = 1.0f;
    const float bias = finiteOr(params.bias, 0.0f);
    // Neighbours are read from this copy, since the rows above are already overwritten.
    const Surface source = surface;
    for (int y = 0; y < surface.height; ++y) {
        Pixel* row = surface.row(y);
        for (int x = 0; x < surface.width; ++x)
            row[x] = convolveAt(source, params, divisor, bias, x, y);
    }
}

} // namespace swf::render
