// The keyboard focus: the order Tab visits clips in (by position, or by
// tabIndex), what Selection.setFocus accepts, the order the focus handlers
// and Selection's listeners run in, focus lost with its object, and the
// yellow rectangle drawn around the focused clip as _focusrect says.

#include "StagePixels.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace swf;

namespace {

using Lines = std::vector<std::string>;

constexpr Rgba kGrey{128, 128, 128, 255};
constexpr int kTab = 9;
constexpr int kShift = 16;

struct ClipAt {
    const char* name;
    int x; // pixels: where the clip's 20 x 20 square starts
    int y;
};

// target.member = value
void setMember(Actions& a, const std::string& target, const std::string& member,
               const Actions::Value& value) {
    // SetMember takes the value, the name and the object off the stack, so the object goes on
    // first. GetVariable resolves the target, which may be a path such as "outer.inner".
    a.push({target}).op(action::GetVariable).push({member, value}).op(action::SetMember);
}

// target.method = function (params…) { body }
void setMethod(Actions& a, const std::string& target, const std::string& method,
               const std::vector<std::string>& params, const Actions& body) {
    // A function defined with an empty name stays on the stack, where SetMember takes it as the
    // value.
    a.push({target}).op(action::GetVariable).push({method});
    a.defineFunction("", params, body).op(action::SetMember);
}

// Traces `prefix` followed by the variable `name`, then `middle` and the
// variable `second` when given.
Actions traceOf(const std::string& prefix, const std::string& name, const std::string& middle = {},
                const std::string& second = {}) {
    // The prefix is a string, so Add2 joins text and a null focus reads "null". With a second
    // variable, the first extra Add2 joins it to `middle` and the next appends that to what is
    // already on the stack.
    Actions a;
    a.push({prefix, name}).op(action::GetVariable).op(action::Add2);
    if (!second.empty())
        a.push({middle, second}).op(action::GetVariable).op(action::Add2).op(action::Add2);
    return a.op(action::Trace);
}

// Leaves object.method(args…) on the stack.
Actions& callMethod(Actions& a, const std::string& object, const std::string& method,
                    const std::vector<Actions::Value>& args) {
    // CallMethod takes the name, the object, the argument count and then the first argument, so
    // the arguments are pushed last to first. The caller must use the result or pop it.
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        a.push({*it});
    a.push({static_cast<std::int32_t>(args.size()), object}).op(action::GetVariable);
    return a.push({method}).op(action::CallMethod);
}

// Selection's listener (the root) traces "old -> new" on every change.
Actions selectionListener() {
    // Adds _root as a listener, so the lines the tests compare show a change of focus however it
    // came about. The result of addListener is popped to leave the stack as it was.
    Actions a;
    setMethod(a, "_root", "onSetFocus", {"o", "n"}, traceOf("", "o", " -> ", "n"));
    a.push({std::string("_root")}).op(action::GetVariable);
    a.push({std::int32_t{1}, std::string("Selection")}).op(action::GetVariable);
    a.push({std::string("addListener")}).op(action::CallMethod).op(action::Pop);
    return a;
}

// A movie of `version` with a 20 x 20 pixel grey clip at each place, all
// tab-enabled, whose first frame runs `script` after the listener is set.
std::vector<std::uint8_t> clipsMovie(const std::vector<ClipAt>& clips, const Actions& script,
                                     std::uint8_t version = 6) {
    MovieOptions options;
    options.version = version;
    options.width = 200;
    options.height = 200;
    MovieWriter writer(options);
    // Shapes are measured in twips, 20 to the pixel, so 400 makes a side of 20 pixels.
    const auto square = writer.defineShape(solidRectangle({0, 400, 0, 400}, kGrey));
    TimelineWriter sprite;
    sprite.place(square, 1).showFrame();
    const auto spriteId = writer.defineSprite(sprite);
    Actions frame = selectionListener();
    // Depths rise in list order, which makes the order of `clips` the display order that decides
    // ties.
    std::uint16_t depth = 1;
    for (const ClipAt& clip : clips) {
        PlaceObject place;
        place.depth = depth++;
        place.characterId = spriteId;
        place.name = clip.name;
        place.matrix = Matrix::translate(clip.x * 20.0, clip.y * 20.0);
        writer.place(place);
        setMember(frame, clip.name, "tabEnabled", true);
    }
    // The setup goes in a block of its own ahead of `script`, so a test can override it, for
    // instance by turning tabEnabled off again. The script is copied because stop() appends to it.
    writer.doAction(frame.bytes()).doAction(Actions(script).stop().bytes()).showFrame();
    return writer.bytes();
}

// Plays a movie and collects what it traces. The sink holds a pointer to this object, so a Session
// must stay where it was built.
struct Session {
    Player player;
    Lines lines;

    explicit Session(const std::vector<std::uint8_t>& movie) {
        // Set before loading, because the first frame's script already runs during construction
        // and some tests read its lines straight away.
        player.setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
        player.setAutoStart(true);
        EXPECT_TRUE(player.loadBytes(movie)) << player.error();
    }

    void tab(int times = 1) {
        for (int i = 0; i < times; ++i) {
            player.keyDown(kTab, 9);
            player.keyUp(kTab, 9);
        }
    }

    // Shift stays down for the whole press of Tab.
    void shiftTab() {
        player.keyDown(kShift, 0);
        tab();
        player.keyUp(kShift, 0);
    }

    Pixel pixelAt(int x, int y) { return test::stagePixelAt(player, x, y); }
};

using test::opaque;

const Pixel kYellow = opaque({255, 255, 0, 255});

// The names Tab visits from no focus, one lap round.
Lines lapOf(Session& session, std::size_t stops) {
    // Each line reads "old -> new", and the text after the last space is the clip that gained
    // focus. A Tab that leaves the focus where it was traces nothing, so the result can be shorter
    // than `stops`.
    session.lines.clear();
    session.tab(static_cast<int>(stops));
    Lines names;
    for (const std::string& line : session.lines)
        names.push_back(line.substr(line.rfind(' ') + 1));
    return names;
}

struct OrderCase {
    const char* what;
    std::vector<ClipAt> clips;
    Lines order;
};

TEST(TabOrder, FollowsTopLeftCornersAlongASlope) {
    // With 6y + x, the second case gives left 6 * 20 + 20 = 140 and right 6 * 15 + 150 = 240, so
    // left leads although it is lower. In the third, right has 150 and left 180, and the order
    // turns. The last case needs the stop after "first" to show that "second" is passed over.
    const OrderCase cases[] = {
        {"rows, left to right",
         {{"b", 100, 20}, {"c", 20, 60}, {"a", 20, 20}},
         {"_level0.a", "_level0.b", "_level0.c"}},
        // 6y + x: a little higher but far to the right comes later.
        {"slightly higher to the right",
         {{"right", 150, 15}, {"left", 20, 20}},
         {"_level0.left", "_level0.right"}},
        {"much higher to the right",
         {{"right", 150, 0}, {"left", 0, 30}},
         {"_level0.right", "_level0.left"}},
        // Two at the same place count once: the first in display order.
        {"same place",
         {{"first", 40, 40}, {"second", 40, 40}, {"other", 0, 0}},
         {"_level0.other", "_level0.first", "_level0.other"}},
    };
    for (const OrderCase& c : cases) {
        Session session(clipsMovie(c.clips, Actions()));
        EXPECT_EQ(lapOf(session, c.order.size()), c.order) << c.what;
    }
}

TEST(TabOrder, ExplicitIndicesTakeOnlyTheIndexedClips) {
    // By position a would lead from the corner; its index of 3 puts it behind b, which has 1. The
    // fourth stop shows the wrap back to b.
    Actions script;
    setMember(script, "a", "tabIndex", std::int32_t{3});
    setMember(script, "b", "tabIndex", std::int32_t{1});
    setMember(script, "d", "tabIndex", std::int32_t{3});
    Session session(
        clipsMovie({{"a", 0, 0}, {"b", 50, 50}, {"c", 100, 100}, {"d", 150, 150}}, script));
    EXPECT_EQ(lapOf(session, 4), (Lines{"_level0.b", "_level0.a", "_level0.d", "_level0.b"}))
        << "c has no index; a and d tie and keep their display order";
}

TEST(TabOrder, ShiftTabGoesBackAndNothingTabEnabledMeansNoFocus) {
    Session session(clipsMovie({{"a", 0, 0}, {"b", 50, 0}, {"c", 100, 0}}, Actions()));
    // Puts the focus on b. Going back from there visits a, wraps to c and returns to b.
    session.tab(2);
    session.lines.clear();
    session.shiftTab();
    session.shiftTab();
    session.shiftTab();
    EXPECT_EQ(session.lines, (Lines{"_level0.b -> _level0.a", "_level0.a -> _level0.c",
                                    "_level0.c -> _level0.b"}));

    // Runs after the setup that enabled the clip, so no clip is left for Tab to visit.
    Actions off;
    setMember(off, "a", "tabEnabled", false);
    Session none(clipsMovie({{"a", 0, 0}}, off));
    none.tab(2);
    EXPECT_TRUE(none.lines.empty());
}

// "outer" holds a square and a clip "inner" 50 pixels further; both are
// tab-enabled, and outer's tabChildren is set to `tabChildren` when given.
std::vector<std::uint8_t> nestedMovie(std::optional<bool> tabChildren) {
    MovieOptions options;
    options.version = 6;
    options.width = 200;
    options.height = 200;
    MovieWriter writer(options);
    const auto square = writer.defineShape(solidRectangle({0, 400, 0, 400}, kGrey));
    TimelineWriter inner;
    inner.place(square, 1).showFrame();
    const auto innerId = writer.defineSprite(inner);
    TimelineWriter outer;
    PlaceObject child;
    child.depth = 2;
    child.characterId = innerId;
    child.name = "inner";
    child.matrix = Matrix::translate(1000, 1000);
    outer.place(square, 1).place(child).showFrame();
    PlaceObject place;
    place.depth = 1;
    place.characterId = writer.defineSprite(outer);
    place.name = "outer";
    Actions script = selectionListener();
    // Both clips are enabled explicitly, so only tabChildren decides whether inner is visited.
    // When it is not given the property stays unset, which tests the default.
    setMember(script, "outer", "tabEnabled", true);
    setMember(script, "outer.inner", "tabEnabled", true);
    if (tabChildren)
        setMember(script, "outer", "tabChildren", *tabChildren);
    writer.place(place).doAction(script.stop().bytes()).showFrame();
    return writer.bytes();
}

TEST(TabOrder, TabChildrenOffLeavesOutAClipsChildrenButNotTheClip) {
    Session open(nestedMovie(std::nullopt));
    EXPECT_EQ(lapOf(open, 3), (Lines{"_level0.outer", "_level0.outer.inner", "_level0.outer"}));
    Session closed(nestedMovie(false));
    EXPECT_EQ(lapOf(closed, 2), (Lines{"_level0.outer"})) << "the second Tab stays on outer";
}

TEST(FocusEvents, KillThenSetThenSelectionListeners) {
    Actions script;
    // onKillFocus is passed the clip gaining focus and onSetFocus the one losing it. The first Tab
    // takes focus from no clip, so its lines start with a's set handler.
    for (const char* name : {"a", "b"}) {
        setMethod(script, name, "onKillFocus", {"n"}, traceOf(std::string(name) + " kill ", "n"));
        setMethod(script, name, "onSetFocus", {"o"}, traceOf(std::string(name) + " set ", "o"));
    }
    Session session(clipsMovie({{"a", 0, 0}, {"b", 50, 0}}, script));
    session.tab(2);
    EXPECT_EQ(session.lines, (Lines{"a set null", "null -> _level0.a", "a kill _level0.b",
                                    "b set _level0.a", "_level0.a -> _level0.b"}));
}

TEST(FocusEvents, SetFocusTakesFocusableObjectsOnly) {
    Actions script;
    // Being tab-enabled is not enough for setFocus: "plain" is refused until focusEnabled is set,
    // as it is for "able".
    callMethod(script, "Selection", "setFocus", {std::string("plain")}).op(action::Trace);
    setMember(script, "able", "focusEnabled", true);
    callMethod(script, "Selection", "setFocus", {std::string("able")}).op(action::Trace);
    callMethod(script, "Selection", "getFocus", {}).op(action::Trace);
    callMethod(script, "Selection", "setFocus", {Actions::Null{}}).op(action::Trace);
    callMethod(script, "Selection", "getFocus", {}).op(action::Trace);
    Session session(clipsMovie({{"plain", 0, 0}, {"able", 50, 0}}, script));
    // The listener's line comes before the "true" of the same call, so listeners run before
    // setFocus returns. Clearing the focus with null also returns true.
    EXPECT_EQ(session.lines, (Lines{"false", "null -> _level0.able", "true", "_level0.able",
                                    "_level0.able -> null", "true", "null"}));
}

TEST(FocusEvents, FocusGoesWithAHiddenClip) {
    // The root listens to Key and hides "a" when H goes down.
    Actions hide;
    // The key has to be checked, because pressing Tab reaches this handler as well and must not
    // hide the clip. For a code other than 72 the script jumps to "end", where the push and pop
    // have no net effect.
    callMethod(hide, "Key", "getCode", {});
    hide.push({std::int32_t{72}}).op(action::Equals2).op(action::Not).ifTrue("end");
    setMember(hide, "a", "_visible", false);
    hide.label("end").push({true}).op(action::Pop);
    Actions script;
    setMethod(script, "_root", "onKeyDown", {}, hide);
    script.push({std::string("_root")}).op(action::GetVariable);
    script.push({std::int32_t{1}, std::string("Key")}).op(action::GetVariable);
    script.push({std::string("addListener")}).op(action::CallMethod).op(action::Pop);
    Session session(clipsMovie({{"a", 0, 0}}, script));
    session.tab();
    session.player.keyDown(72, 'h');
    // Hiding the clip drops the focus and tells the listener, without another key press.
    EXPECT_EQ(session.lines, (Lines{"null -> _level0.a", "_level0.a -> null"}));
    session.tab();
    EXPECT_EQ(session.lines.size(), 2u) << "a hidden clip takes no focus";
}

// Undefined stands for a property that is left unset, while Null is really assigned.
struct RectangleCase {
    const char* what;
    std::uint8_t version;
    Actions::Value global; // _root._focusrect
    Actions::Value own;    // a._focusrect
    bool drawn;
};

TEST(FocusRectangle, FramesTheFocusedClipAsFocusrectSays) {
    const RectangleCase cases[] = {
        {"on by default", 6, Actions::Undefined{}, Actions::Undefined{}, true},
        {"off for the player", 6, false, Actions::Undefined{}, false},
        {"the clip's own wins", 6, false, true, true},
        {"the clip's own off", 6, true, false, false},
        {"a null own falls back", 6, false, Actions::Null{}, false},
        {"version 5: any clip sets the player's", 5, true, false, false},
        {"version 5: null is ignored", 5, true, Actions::Null{}, true},
    };
    for (const RectangleCase& c : cases) {
        Actions script;
        if (!std::holds_alternative<Actions::Undefined>(c.global))
            script.push({std::string("_focusrect"), c.global}).op(action::SetVariable);
        // The clip's value is set after the player's, which matters in version 5, where both reach
        // the same setting: true followed by false leaves no rectangle.
        if (!std::holds_alternative<Actions::Undefined>(c.own))
            setMember(script, "a", "_focusrect", c.own);
        Session session(clipsMovie({{"a", 40, 40}}, script, c.version));
        session.tab();
        // The clip covers pixels 40 to 59 each way. Its frame lies inside that box and is three
        // pixels thick, so 42 is still yellow and 43 is not, and 59 is the last yellow pixel
        // before 60.
        EXPECT_EQ(session.pixelAt(40, 50) == kYellow, c.drawn) << c.what << ": left edge";
        EXPECT_EQ(session.pixelAt(42, 42) == kYellow, c.drawn) << c.what << ": three thick";
        EXPECT_EQ(session.pixelAt(59, 59) == kYellow, c.drawn) << c.what << ": inside the box";
        EXPECT_NE(session.pixelAt(43, 43), kYellow) << c.what << ": the middle shows";
        EXPECT_NE(session.pixelAt(60, 60), kYellow) << c.what << ": nothing outside";
    }
}

TEST(FocusRectangle, TheMouseHidesItAndTabBringsItBack) {
    Session session(clipsMovie({{"a", 40, 40}}, Actions(), 8));
    session.tab();
    ASSERT_EQ(session.pixelAt(40, 40), kYellow);
    session.player.mouseMove(5, 5);
    EXPECT_NE(session.pixelAt(40, 40), kYellow) << "a move hides it before version 9";
    // The only clip already has the focus, so this Tab changes nothing but the rectangle, which
    // must show again.
    session.tab();
    EXPECT_EQ(session.pixelAt(40, 40), kYellow);

    Session nine(clipsMovie({{"a", 40, 40}}, Actions(), 9));
    nine.tab();
    nine.player.mouseMove(5, 5);
    EXPECT_EQ(nine.pixelAt(40, 40), kYellow) << "from version 9 a move does not";
    // The pointer is at (5, 5), away from the clip, so the press need not hit it to hide the
    // rectangle.
    nine.player.mouseDown();
    EXPECT_NE(nine.pixelAt(40, 40), kYellow) << "a press always does";
}

} // namespace
