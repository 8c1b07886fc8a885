#pragma once
// What the fuzz target does with each input, shared with the test that replays
// the inputs it once failed on: load, play a few frames (so frame, init and
// clip-event scripts run), jump back and forth, render small in both
// qualities, and bring a kept picture up to date frame by frame.

#include "fuzz/FuzzLimits.h"
#include "swf/player/Player.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace glimmer::fuzz {

inline void playAndRender(std::span<const std::uint8_t> bytes) {
    swf::Player player;
    player.setAutoStart(true);
    player.setLoop(true);
    player.setLogSink({}); // stopped scripts are expected here, not news
    player.setScriptActionBudget(kScriptActionBudget);
    player.setScriptMemoryBudget(kScriptMemoryBudget);
    if (!player.loadBytes(bytes))
        return;
    swf::Surface surface(64, 48);
    swf::Surface kept(64, 48);
    const swf::Viewport view{96, 72, 16, 12};
    for (int i = 0; i < 5; ++i) {
        player.runFrame();
        player.renderChanges(kept, view, swf::ScaleMode::ShowAll, swf::Quality::High);
    }
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::High);
    player.gotoFrame(player.totalFrames() - 1);
    player.gotoFrame(1);
    player.runFrame();
    player.render(surface, swf::ScaleMode::ShowAll, swf::Quality::Low);
}

} // namespace glimmer::fuzz
