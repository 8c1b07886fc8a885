#pragma once
// The player's runner of action blocks and clip events: the script machine
// behind the ActionRunner interface the timelines know.

#include "swf/avm1/Vm.h"
#include "swf/player/ActionRunner.h"

#include <memory>

namespace swf::avm1 {

class ScriptRunner final : public ActionRunner {
  public:
    // `owner` keeps the bytes of every block (the movie) alive as long as
    // functions defined in them may run.
    ScriptRunner(Vm& vm, std::shared_ptr<const void> owner) : vm_(vm), owner_(std::move(owner)) {}

    void run(std::span<const std::uint8_t> actions, Clip& clip, RunContext& ctx) override;
    void runEvent(Clip& clip, ClipEvent event, RunContext& ctx) override;
    bool hasMethod(Clip& clip, std::string_view method) override;
    void bindTextField(Clip& parent, TextField& field, RunContext& ctx) override;
    void runButtonEvent(Clip& parent, const std::shared_ptr<ButtonInstance>& button,
                        ClipEvent event, RunContext& ctx) override;
    MouseSettings mouseSettingsOf(Clip& clip) override;

  private:
    Vm& vm_;
    std::shared_ptr<const void> owner_;
};

} // namespace swf::avm1
