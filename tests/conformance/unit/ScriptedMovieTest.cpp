// Which movies count as scripted: anything beyond the first versions'
// playhead actions, wherever it sits.

#include "tests/conformance/lib/ScriptedMovie.h"

#include "swf/format/Parse.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using glimmer::conformance::hasScripts;

// Lets the callback fill a movie, closes its frame with showFrame, and parses the written bytes
// back, so hasScripts judges a movie that went through the file format. A failed parse returns
// false, but the EXPECT has then already failed the test, so a case that expects false cannot pass
// by accident.
bool scripted(const std::function<void(swf::MovieWriter&)>& build) {
    swf::MovieWriter writer;
    build(writer);
    writer.showFrame();
    const auto result = swf::parseMovie(writer.bytes());
    EXPECT_TRUE(result.movie) << result.error;
    return result.movie && hasScripts(*result.movie);
}

// A single trace action, for the cases that need something beyond playhead actions.
std::vector<std::uint8_t> tracing() {
    swf::Actions a;
    a.trace("hello");
    return a.bytes();
}

TEST(ScriptedMovie, PlayheadActionsAloneAreNoScript) {
    EXPECT_FALSE(scripted([](swf::MovieWriter&) {}));
    EXPECT_FALSE(scripted([](swf::MovieWriter& w) {
        swf::Actions a;
        // Opening an address is accepted along with the playhead actions and does not make a movie
        // scripted.
        a.op(0x07).gotoFrame(2).getUrl("http://example.com", "_blank");
        w.doAction(a.bytes());
    }));
}

TEST(ScriptedMovie, AnyOtherActionOnTheRootOrInASpriteIsAScript) {
    EXPECT_TRUE(scripted([](swf::MovieWriter& w) { w.doAction(tracing()); }));
    EXPECT_TRUE(scripted([](swf::MovieWriter& w) {
        // The trace sits only in the sprite's own timeline and the sprite is never placed, so its
        // definition alone has to count.
        swf::TimelineWriter sprite;
        sprite.doAction(tracing()).showFrame();
        w.defineSprite(sprite);
    }));
    EXPECT_TRUE(scripted([](swf::MovieWriter& w) {
        // The sprite itself has no action; the trace hangs on the tag that places it.
        swf::TimelineWriter empty;
        empty.showFrame();
        swf::PlaceObject place;
        place.depth = 1;
        place.characterId = w.defineSprite(empty);
        place.clipActions.push_back({1, 0, tracing()});
        w.place(place);
    }));
    EXPECT_TRUE(scripted([](swf::MovieWriter& w) {
        // The button is only defined, so its actions have to be found in the definition.
        swf::Button button;
        button.actions.push_back({swf::kButtonActionOverDownToOverUp, tracing()});
        w.defineButton(button);
    }));
}

} // namespace
