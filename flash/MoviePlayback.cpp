#include "flash/MoviePlayback.h"

#include "platform/Backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace glimmer::flash {

namespace {

// Longer gaps (a suspended machine, a debugger) are not caught up frame by frame.
constexpr std::int64_t kLongestStepMs = 1000;
// Even a very slow movie is looked at once a second; a tick with nothing due is cheap.
constexpr double kLongestWaitMs = 1000.0;
// The slowest rate a movie may set for itself.
constexpr double kSlowestRate = 0.01;

} // namespace

MoviePlayback::MoviePlayback(std::function<void()> onDisplayChanged)
    : timer_(std::make_unique<TTimer>(nullptr)), onDisplayChanged_(std::move(onDisplayChanged)) {
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TObject*) { Tick(); };
}

MoviePlayback::~MoviePlayback() = default;

bool MoviePlayback::Load(const std::string& path) {
    timer_->SetEnabled(false);
    if (!player_.load(path)) {
        return false;
    }
    lastTickMs_ = CurrentBackend().TickCountMs();
    playedMs_ = 0;
    timer_->SetInterval(UntilNextFrame());
    timer_->SetEnabled(true);
    return true;
}

unsigned MoviePlayback::UntilNextFrame() const {
    const double frameMs = 1000.0 / std::max(player_.frameRate(), kSlowestRate);
    // The nudge keeps a frame that fell due exactly now from being counted as pending.
    const double framesPlayed = static_cast<double>(playedMs_) / frameMs + 1e-9;
    const double nextFrame = std::floor(framesPlayed) + 1.0;
    const double dueMs = std::ceil(nextFrame * frameMs);
    const double waitMs = dueMs - static_cast<double>(playedMs_);
    return static_cast<unsigned>(std::clamp(waitMs, 1.0, kLongestWaitMs));
}

void MoviePlayback::Tick() {
    const std::int64_t now = CurrentBackend().TickCountMs();
    const std::int64_t elapsedMs = std::clamp<std::int64_t>(now - lastTickMs_, 0, kLongestStepMs);
    lastTickMs_ = now;
    playedMs_ += elapsedMs;
    const std::uint64_t versionBefore = player_.displayVersion();
    player_.advance(std::chrono::milliseconds(elapsedMs));
    timer_->SetInterval(UntilNextFrame());
    if (player_.displayVersion() != versionBefore && onDisplayChanged_) {
        onDisplayChanged_();
    }
}

} // namespace glimmer::flash
