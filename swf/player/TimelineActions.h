#pragma once
// The actions that only steer timelines: Stop, Play, NextFrame, PrevFrame,
// GotoFrame, GotoLabel, SetTarget, and GotoFrame2 whose frame was pushed as a
// constant just before it; Trace of a string or number pushed just before it
// goes to the trace sink. Every other action is stepped over; branches are
// not taken, so the bytes run straight through, past function bodies.

#include "swf/player/ActionRunner.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace swf {

class TimelineActions final : public ActionRunner {
  public:
    void run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) override;

    // Finds the clip a target path names, seen from `from`: slash paths
    // ("/a/b", "../c"), dot paths ("_root.a", "_parent.b") and "" for `from`.
    static Clip* resolveTarget(Clip& from, std::string_view path);

  private:
    using Pushed = std::variant<std::monostate, double, std::string>;

    void gotoFrame2(Clip& target, const Pushed& frame, bool play, int bias, RunContext& ctx);
};

} // namespace swf
