#pragma once
// Convolution: each pixel becomes the weighted sum of its neighbours' straight
// colours under a matrix, divided by the divisor, plus the bias.

#include "swf/render/Surface.h"
#include "swf/render/filters/FilterParams.h"

namespace swf::render {

// Matrices whose weights do not match their size change nothing; a zero
// divisor counts as 1.
void applyConvolution(Surface& surface, const ConvolutionParams& params);

} // namespace swf::render
