/*
 * Accumulates microseconds multiplied by the rate; each kFrameCost reached is one frame and the
 * remainder stays in pending_, so pending_ is below kFrameCost between calls.
 */
#include "swf/player/FrameClock.h"

#include <algorithm>

namespace swf {

FrameClock::FrameClock(std::uint16_t rate) {
    setRate(rate);
}

void FrameClock::setRate(std::uint16_t rate) {
    // 8.8 fixed point: one unit of the header is 1/256 fps = 100 rate units.
    rateUnits_ = std::max<std::uint64_t>(std::uint64_t{rate} * (kUnitsPerFps / 256), kMinRateUnits);
}

int FrameClock::advance(std::chrono::microseconds elapsed) {
    std::int64_t micros = std::max<std::int64_t>(elapsed.count(), 0);
    std::uint64_t frames = 0;
    // A day at the top rate of 6,553,500 units adds about 5.7e17, well inside 64 bits; longer
    // spans go in day-long steps.
    while (micros > 0) {
        const std::int64_t step = std::min(micros, kMaxStepMicros);
        micros -= step;
        pending_ += static_cast<std::uint64_t>(step) * rateUnits_;
        frames += pending_ / kFrameCost;
        pending_ %= kFrameCost;
    }
    return static_cast<int>(std::min<std::uint64_t>(frames, 0x7fffffff));
}

std::chrono::microseconds FrameClock::untilNextFrame() const {
    const std::uint64_t missing = kFrameCost - pending_;
    // Rounded up, so waiting this long is enough: at 12 fps, 83333.3 becomes 83334.
    return std::chrono::microseconds((missing + rateUnits_ - 1) / rateUnits_);
}

std::chrono::microseconds FrameClock::frameInterval() const {
    return std::chrono::microseconds((kFrameCost + rateUnits_ - 1) / rateUnits_);
}

} // namespace swf
