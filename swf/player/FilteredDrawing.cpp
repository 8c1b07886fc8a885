// Objects with filters: drawn alone into a layer the size of their device
// bounds plus how far the filters reach, filtered there, then put back with
// their blend mode under the clip that limits them.

#include "swf/player/ClipGeometry.h"
#include "swf/player/StageRenderer.h"
#include "swf/render/CompositeLayer.h"
#include "swf/render/filters/ApplyFilters.h"
#include "swf/render/filters/DecodeFilter.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Layers past this many pixels are not made: the object is drawn unfiltered.
constexpr std::int64_t kMaxFilterLayerPixels = std::int64_t{4096} * 4096;

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;

    std::int64_t area() const {
        return right <= left || bottom <= top ? 0 : std::int64_t{right - left} * (bottom - top);
    }
};

// The device pixels `onStage` (stage twips) touches, one more on each side
// for anti-aliasing.
PixelBox devicePixelsOf(const Rect& onStage, const Matrix& stageToDevice) {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const double xs[] = {static_cast<double>(onStage.xMin), static_cast<double>(onStage.xMax)};
    const double ys[] = {static_cast<double>(onStage.yMin), static_cast<double>(onStage.yMax)};
    for (double x : xs)
        for (double y : ys) {
            double dx = 0, dy = 0;
            stageToDevice.apply(x, y, dx, dy);
            minX = std::min(minX, dx);
            minY = std::min(minY, dy);
            maxX = std::max(maxX, dx);
            maxY = std::max(maxY, dy);
        }
    static constexpr double kLimit = 1 << 24;
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -kLimit, kLimit)); };
    return {pixel(std::floor(minX)) - 1, pixel(std::floor(minY)) - 1, pixel(std::ceil(maxX)) + 1,
            pixel(std::ceil(maxY)) + 1};
}

// Grown by the filters' reach, and kept to the part of it that can still
// touch the target.
// How many times the filters go over their layer: once each, and once more
// for every blur pass.
std::int64_t filterPasses(const std::vector<render::FilterParams>& filters) {
    std::int64_t passes = 0;
    for (const render::FilterParams& filter : filters) {
        passes += 1;
        std::visit(
            [&passes](const auto& params) {
                if constexpr (requires { params.passes; })
                    passes += std::max(params.passes, 0);
                else if constexpr (requires { params.blur.passes; })
                    passes += std::max(params.blur.passes, 0);
            },
            filter);
    }
    return passes;
}

PixelBox layerBox(PixelBox box, const render::FilterReach& reach, const Surface& target) {
    box.left = std::max(box.left - reach.left, -reach.right);
    box.top = std::max(box.top - reach.top, -reach.bottom);
    box.right = std::min(box.right + reach.right, target.width + reach.left);
    box.bottom = std::min(box.bottom + reach.bottom, target.height + reach.top);
    return box;
}

} // namespace

void StageRenderer::drawFiltered(const Frame& frame, const DisplayObject& object,
                                 const Matrix& toDevice, const ColorTransform& color,
                                 const render::Mask* clip) {
    const BlendMode mode = object.placement.blendMode;
    if ((mode == BlendMode::Alpha || mode == BlendMode::Erase) && !frame.layer)
        return;
    const std::vector<render::FilterParams> filters =
        render::decodeFilters(object.placement.filters);
    // Filters keep their size in stage pixels whatever the object's scale,
    // but grow with the stage's.
    const auto scale =
        static_cast<float>(std::hypot(stageToDevice_.a, stageToDevice_.b) * kTwipsPerPixel);
    const Rect onStage =
        boundsOf(object, TwipsMatrix::from(deviceToStage_ * toDevice), frame.movie);
    if (!hasBounds(onStage))
        return;
    const PixelBox box = layerBox(devicePixelsOf(onStage, stageToDevice_),
                                  render::filterReach(filters, scale), frame.target);
    if (box.area() <= 0)
        return;
    const std::int64_t work = box.area() * filterPasses(filters);
    if (box.area() > kMaxFilterLayerPixels || work > filterWorkLeft_) {
        drawObject(frame, object, toDevice, color, clip);
        return;
    }
    filterWorkLeft_ -= work;
    Surface layer(box.right - box.left, box.bottom - box.top);
    drawShifted(Frame{layer, frame.movie, true}, object, toDevice, color, box.left, box.top);
    render::applyFilters(layer, filters, scale);
    render::compositeLayer(frame.target, layer, box.left, box.top, mode, clip);
}

// Draws `object` into a layer whose top-left pixel is (left, top) of the
// device; positions still round to the stage's twips.
void StageRenderer::drawShifted(const Frame& layer, const DisplayObject& object,
                                const Matrix& toDevice, const ColorTransform& color, int left,
                                int top) {
    const Matrix shift = Matrix::translate(-left, -top);
    const Matrix savedToDevice = stageToDevice_;
    const Matrix savedToStage = deviceToStage_;
    stageToDevice_ = shift * savedToDevice;
    if (!stageToDevice_.invert(deviceToStage_))
        deviceToStage_ = savedToStage;
    drawObject(layer, object, shift * toDevice, color, nullptr);
    stageToDevice_ = savedToDevice;
    deviceToStage_ = savedToStage;
}

} // namespace swf
