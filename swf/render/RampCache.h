#pragma once
// The ramps of the gradients drawn lately, so a gradient drawn frame after
// frame has its 256 colours worked out once.

#include "swf/render/GradientRamp.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swf::render {

class RampCache {
  public:
    // The ramp GradientRamp::build gives for these arguments.
    const GradientRamp& ramp(std::span<const GradientStop> stops, Interpolation interpolation,
                             const ColorTransform& transform);

  private:
    // Few gradients are on the stage at once; past this, the least recently
    // used ramp makes room.
    static constexpr std::size_t kEntries = 32;

    struct Entry {
        std::vector<GradientStop> stops;
        Interpolation interpolation{};
        ColorTransform transform;
        GradientRamp ramp;
        std::uint64_t used = 0;
    };

    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

} // namespace swf::render
