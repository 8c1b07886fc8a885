#pragma once
// Runs the action bytes of a frame against the clip they belong to. The
// player only knows this interface, so a full script machine can replace the
// timeline-only runner without touching the timelines.

#include <cstdint>
#include <span>

namespace swf {

class Clip;
struct RunContext;

class ActionRunner {
  public:
    virtual ~ActionRunner() = default;
    virtual void run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) = 0;
};

} // namespace swf
