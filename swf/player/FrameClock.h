#pragma once
// Turns elapsed wall time into whole frames at a movie's rate. Time is kept as
// an exact integer remainder, so any split of the same total time gives the
// same frames and nothing drifts.

#include <chrono>
#include <cstdint>

namespace swf {

class FrameClock {
  public:
    // `rate` is the header's 8.8 fixed-point frames per second.
    explicit FrameClock(std::uint16_t rate = 12 << 8);

    // Rates below one frame per 100 s (a header rate of 0 included) run at
    // that slowest rate, the lowest one a movie may set for itself.
    void setRate(std::uint16_t rate);

    // Adds `elapsed` (negative counts as none) and returns the frames that
    // fell due; the part of a frame left over carries to the next call.
    int advance(std::chrono::microseconds elapsed);

    // Forgets the partial frame, e.g. when playback restarts.
    void reset() { pending_ = 0; }

    std::chrono::microseconds untilNextFrame() const;
    std::chrono::microseconds frameInterval() const;

  private:
    // Rates are counted in 1/25600 frames per second, so the slowest allowed
    // rate (0.01 fps) is a whole number of units.
    static constexpr std::uint64_t kUnitsPerFps = 25600;
    static constexpr std::uint64_t kMinRateUnits = kUnitsPerFps / 100;
    // One frame costs this much accumulated (microseconds x rate units).
    static constexpr std::uint64_t kFrameCost = kUnitsPerFps * 1'000'000;
    // Bounds one call so that microseconds x rate cannot overflow.
    static constexpr std::int64_t kMaxStepMicros = 24LL * 3600 * 1'000'000;

    std::uint64_t rateUnits_ = 0;
    std::uint64_t pending_ = 0;
};

} // namespace swf
