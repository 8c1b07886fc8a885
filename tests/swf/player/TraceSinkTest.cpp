// The player hands every traced line to the sink it was given.

#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;

namespace {

// Frame 1 traces "first", frame 2 traces "second".
std::vector<std::uint8_t> twoTracingFrames() {
    MovieWriter writer;
    writer.doAction(Actions().trace("first").bytes()).showFrame();
    writer.doAction(Actions().trace("second").bytes()).showFrame();
    return writer.bytes();
}

TEST(TraceSink, HearsEachFramesLinesFromTheFirstFrameOn) {
    std::vector<std::string> lines;
    Player player;
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // With auto start on, loadBytes itself runs frame 1, so the sink has to be in place before the
    // load; otherwise "first" would be missing from the check right after it.
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadBytes(twoTracingFrames()));
    EXPECT_EQ(lines, (std::vector<std::string>{"first"}));
    player.runFrame();
    player.runFrame(); // loops back to frame 1
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(TraceSink, CanBeSwappedOrDroppedWhileTheMoviePlays) {
    Player player;
    player.setAutoStart(true);
    // Frame 1 runs during this load, and its line is not kept for a sink that comes later: the one
    // attached below starts at "second".
    ASSERT_TRUE(player.loadBytes(twoTracingFrames())) << "no sink: lines are dropped";
    std::vector<std::string> later;
    player.setTraceSink([&](std::string_view line) { later.emplace_back(line); });
    player.runFrame();
    EXPECT_EQ(later, (std::vector<std::string>{"second"}));
    // An empty function detaches the sink. The next frame is frame 1 again and traces "first"
    // unheard, so the count stays at one.
    player.setTraceSink({});
    player.runFrame();
    EXPECT_EQ(later.size(), 1u);
    player.setTraceSink([&](std::string_view line) { later.emplace_back(line); });
    ASSERT_TRUE(player.loadBytes(twoTracingFrames()));
    EXPECT_EQ(later.back(), "first") << "the sink outlives a reload";
}

} // namespace
