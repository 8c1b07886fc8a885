// Buttons and the host's mouse and keys: the state machine's transitions run
// the button's actions once each, the button shows the state it is in, key
// press conditions fire on key down, clips with button handlers act as
// buttons, and clips and listeners hear the input in the player's order.

#include "StagePixels.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/ButtonTracker.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;

namespace {

using Lines = std::vector<std::string>;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// The button covers the stage's top left 50 x 50 pixels.
const Rect kButtonArea{0, 1000, 0, 1000};

// Pairs a transition's condition bit with the word its action traces, so that the tests can state
// what they expect as a list of words.
struct NamedTransition {
    const char* name;
    std::uint16_t condition;
};

constexpr NamedTransition kTransitions[] = {
    {"rollOver", kIdleToOverUp},        {"rollOut", kOverUpToIdle},
    {"press", kOverUpToOverDown},       {"release", kOverDownToOverUp},
    {"dragOut", kOverDownToOutDown},    {"dragOver", kOutDownToOverDown},
    {"releaseOutside", kOutDownToIdle}, {"menuDragOver", kIdleToOverDown},
    {"menuDragOut", kOverDownToIdle},
};

// The stage is larger than the button, which leaves room on it to move the pointer off the button.
MovieOptions smallStage() {
    MovieOptions options;
    options.version = 6;
    options.width = 200;
    options.height = 200;
    return options;
}

// The records can share depth 1, as in these tests no two of them show in the same state.
ButtonRecord record(std::uint16_t characterId, std::uint8_t states) {
    ButtonRecord r;
    r.characterId = characterId;
    r.states = states;
    r.depth = 1;
    return r;
}

// A button named "btn" drawn red when up, green when over and blue when
// down, whose actions trace the name of each transition, plus `extra`
// actions; the frames run `scripts` in turn, and the last one stops.
std::vector<std::uint8_t> buttonMovieOverFrames(const std::vector<Actions>& scripts,
                                                bool trackAsMenu = false,
                                                std::vector<ButtonAction> extra = {}) {
    MovieWriter writer(smallStage());
    const auto up = writer.defineShape(solidRectangle(kButtonArea, kRed));
    const auto over = writer.defineShape(solidRectangle(kButtonArea, kGreen));
    const auto down = writer.defineShape(solidRectangle(kButtonArea, kBlue));
    Button button;
    button.trackAsMenu = trackAsMenu;
    // The up shape also serves as the hit area, whatever state is drawn. The over and down shapes
    // take no part in hit testing.
    button.records = {record(up, kButtonUp | kButtonHitTest), record(over, kButtonOver),
                      record(down, kButtonDown)};
    // One action for each condition, so a transition that is missed, doubled or out of order shows
    // in the trace.
    for (const NamedTransition& t : kTransitions)
        button.actions.push_back({t.condition, Actions().trace(t.name).bytes()});
    for (ButtonAction& action : extra)
        button.actions.push_back(std::move(action));
    PlaceObject place;
    place.depth = 1;
    place.characterId = writer.defineButton(button);
    place.name = "btn";
    writer.place(place);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        // Copied because the last script gets a stop appended and the caller's list is const.
        Actions frameScript = scripts[i];
        // Without the stop the movie would loop, and running on would start the scripts again from
        // the first frame.
        if (i + 1 == scripts.size())
            frameScript.stop();
        // The button was placed before the first frame ended and is never removed, so it stays
        // through all the frames.
        writer.doAction(frameScript.bytes()).showFrame();
    }
    return writer.bytes();
}

// The same button on a one-frame movie whose frame runs `script`.
std::vector<std::uint8_t> buttonMovie(bool trackAsMenu = false,
                                      std::vector<ButtonAction> extra = {},
                                      const Actions& script = Actions()) {
    return buttonMovieOverFrames({script}, trackAsMenu, std::move(extra));
}

// btn[property] = value
Actions setOnButton(const std::string& property, Actions::Value value) {
    Actions script;
    // SetMember takes the value, the name and the object off the stack, so the object has to be
    // pushed first.
    script.push({std::string("btn")}).op(action::GetVariable);
    script.push({property, std::move(value)}).op(action::SetMember);
    return script;
}

// A player with its movie loaded and the trace lines it has produced so far. The trace sink keeps
// a pointer to this object, so a session must stay where it was built.
struct Session {
    Player player;
    Lines lines;

    explicit Session(const std::vector<std::uint8_t>& movie) {
        // Set before loading, because the first frame's script already runs while the movie loads
        // and its traces are to be kept. The text is copied into a string, so the view need not
        // outlive the call.
        player.setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
        player.setAutoStart(true);
        EXPECT_TRUE(player.loadBytes(movie)) << player.error();
    }

    Pixel pixelAt(int x, int y) { return test::stagePixelAt(player, x, y); }
};

using test::opaque;

// What the user does, one letter a step: i = move inside the button,
// o = move outside, d = press, u = release.
void act(Player& player, std::string_view steps) {
    for (const char step : steps) {
        switch (step) {
        case 'i':
            // (20, 20) lies within the 50 x 50 pixel square at the top left.
            player.mouseMove(20, 20);
            break;
        case 'o':
            // Still on the stage, but clear of the button and of both clips that clipMovie places.
            player.mouseMove(150, 150);
            break;
        case 'd':
            player.mouseDown();
            break;
        case 'u':
            player.mouseUp();
            break;
        default:
            // FAIL returns from act only; the test goes on, already marked as failed.
            FAIL() << "unknown step " << step;
        }
    }
}

// Steps for act and the complete trace they should leave, in order.
struct TransitionCase {
    const char* steps;
    Lines traced;
};

class ButtonTransitions : public testing::TestWithParam<TransitionCase> {};

TEST_P(ButtonTransitions, RunTheActionsOfEachTransitionOnce) {
    Session session(buttonMovie());
    act(session.player, GetParam().steps);
    EXPECT_EQ(session.lines, GetParam().traced) << "steps " << GetParam().steps;
}

// A second move inside changes no state and traces nothing. In "odiu" the press began outside, so
// it is not the button's: neither press nor release is traced, just the roll over. In "odu" the
// pointer never reaches the button. "idoiu" ends in a plain release, because the pointer came back
// before the mouse went up.
INSTANTIATE_TEST_SUITE_P(
    Mouse, ButtonTransitions,
    testing::Values(TransitionCase{"i", {"rollOver"}}, TransitionCase{"ii", {"rollOver"}},
                    TransitionCase{"io", {"rollOver", "rollOut"}},
                    TransitionCase{"idu", {"rollOver", "press", "release"}},
                    TransitionCase{"idou", {"rollOver", "press", "dragOut", "releaseOutside"}},
                    TransitionCase{"idoi", {"rollOver", "press", "dragOut", "dragOver"}},
                    TransitionCase{"idoiu",
                                   {"rollOver", "press", "dragOut", "dragOver", "release"}},
                    TransitionCase{"odiu", {"rollOver"}}, TransitionCase{"odu", {}},
                    TransitionCase{"idudu", {"rollOver", "press", "release", "press", "release"}}));

TEST(ButtonMenu, TracksThePressAsAMenuItem) {
    Session session(buttonMovie(true));
    // The press begins outside as in "odiu" above, but a menu button reacts to a pointer that
    // enters with the mouse held.
    act(session.player, "odi");
    EXPECT_EQ(session.lines, (Lines{"menuDragOver"}));
    // Leaving with the mouse still down takes a menu button straight back to idle, so this is
    // menuDragOut and not dragOut.
    act(session.player, "o");
    EXPECT_EQ(session.lines, (Lines{"menuDragOver", "menuDragOut"}));
}

TEST(ButtonLook, ASpriteInTheOverStatePlaysWhileItShows) {
    MovieWriter writer(smallStage());
    const auto up = writer.defineShape(solidRectangle(kButtonArea, kRed));
    // The sprite has two frames and no stop, so it would loop and go on tracing for as long as it
    // is shown.
    TimelineWriter sprite;
    sprite.doAction(Actions().trace("over 1").bytes()).showFrame();
    sprite.doAction(Actions().trace("over 2").bytes()).showFrame();
    const auto over = writer.defineSprite(sprite);
    Button button;
    button.records = {record(up, kButtonUp | kButtonHitTest), record(over, kButtonOver)};
    // Stopping the root leaves the sprite as the only timeline that advances.
    writer.place(writer.defineButton(button), 1).doAction(Actions().stop().bytes()).showFrame();
    Session session(writer.bytes());
    session.player.runFrame();
    EXPECT_TRUE(session.lines.empty()) << "the over state is not shown yet";
    act(session.player, "i");
    // The sprite's first frame runs when the state appears and its second one here, so a single
    // runFrame is enough for both lines.
    session.player.runFrame();
    EXPECT_EQ(session.lines, (Lines{"over 1", "over 2"}));
    act(session.player, "o");
    // Were the sprite still there, its loop would add another line in this frame.
    session.player.runFrame();
    EXPECT_EQ(session.lines.size(), 2u) << "the sprite went with its state";
}

TEST(ButtonLook, ShowsTheRecordsOfItsState) {
    Session session(buttonMovie());
    // (10, 10) is well inside the button, away from any smoothing at its edges.
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kRed));
    act(session.player, "i");
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kGreen));
    act(session.player, "d");
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kBlue));
    // A held button with the pointer outside is in a state of its own, and it is drawn with the
    // over record, not the up or down one.
    act(session.player, "o");
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kGreen)) << "dragged out while pressed";
    act(session.player, "u");
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kRed));
}

// A condition has 16 bits: the lower nine are the mouse transitions, the upper seven hold the key
// code. 'a' is 97, so its condition is 97 * 512 = 49664. Codes above 127 would not fit.
std::uint16_t onKeyPress(int keyPressCode) {
    return static_cast<std::uint16_t>(keyPressCode << 9);
}

TEST(ButtonKeyPress, RunsItsActionsOnKeyDownWhereverTheMouseIs) {
    Session session(buttonMovie(false, {{onKeyPress('a'), Actions().trace("key a").bytes()},
                                        {onKeyPress(13), Actions().trace("enter").bytes()}}));
    // The pointer has not been moved at all, so the button does not need it. The key up that
    // follows must add no line.
    session.player.keyDown(65, 'a');
    session.player.keyUp(65, 'a');
    EXPECT_EQ(session.lines, (Lines{"key a"}));
    session.player.keyDown(66, 'b');
    // The same key with a capital letter: the condition compares the character, not the key.
    session.player.keyDown(65, 'A');
    EXPECT_EQ(session.lines, (Lines{"key a"})) << "other keys and other characters";
    session.player.keyDown(13, 13);
    EXPECT_EQ(session.lines, (Lines{"key a", "enter"}));
}

TEST(ButtonKeyPress, CodesFollowTheKeysAndCharacters) {
    // Keys such as the left arrow, Escape and Tab have codes of their own, here 1, 19 and 18. A
    // letter is known by its character, and Shift, which gives none, yields 0 for no code.
    EXPECT_EQ(keyPressCodeOf(37, 0), 1);
    EXPECT_EQ(keyPressCodeOf(27, 27), 19);
    EXPECT_EQ(keyPressCodeOf(9, 9), 18);
    EXPECT_EQ(keyPressCodeOf(65, 'a'), 'a');
    EXPECT_EQ(keyPressCodeOf(16, 0), 0);
}

// A version 6 movie whose frame script runs `script`; a sprite named "clip"
// with a 50 x 50 pixel square at the top left is on the stage, and another,
// "area", 100 pixels below it.
std::vector<std::uint8_t> clipMovie(const Actions& script) {
    MovieWriter writer(smallStage());
    const auto square = writer.defineShape(solidRectangle(kButtonArea, kRed));
    TimelineWriter sprite;
    sprite.place(square, 1).showFrame();
    const auto spriteId = writer.defineSprite(sprite);
    PlaceObject place;
    place.depth = 1;
    place.characterId = spriteId;
    place.name = "clip";
    // A copy of the first placement, so it shows the same sprite; depth and name must differ to
    // make it a second clip.
    PlaceObject below = place;
    below.depth = 2;
    below.name = "area";
    // 2000 twips are 100 pixels, which puts the square between y = 100 and y = 150.
    below.matrix = Matrix::translate(0, 2000);
    // Both clips are placed ahead of the script, which can therefore find them by name in the
    // first frame.
    writer.place(place).place(below).doAction(script.bytes()).showFrame();
    return writer.bytes();
}

// target[method] = function () { body }
void setMethod(Actions& a, const char* target, const char* method, const Actions& body) {
    // Object and name have to be on the stack before the function.
    a.push({std::string(target)}).op(action::GetVariable).push({std::string(method)});
    // A function defined with an empty name is left on the stack as a value, and SetMember then
    // stores it.
    a.defineFunction("", {}, body).op(action::SetMember);
}

void setTracingMethod(Actions& a, const char* target, const char* method, const char* line) {
    Actions body;
    body.trace(line);
    setMethod(a, target, method, body);
}

// Leaves Key[method](args…) on the stack.
Actions& callKey(Actions& a, const char* method, const std::vector<Actions::Value>& args) {
    // Pushed from last to first, so that the first argument ends up on top, where the call takes
    // it first.
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        a.push({*it});
    // The count lies under the object. GetVariable replaces just the top string "Key" with the
    // object it names.
    a.push({static_cast<std::int32_t>(args.size()), std::string("Key")}).op(action::GetVariable);
    return a.push({std::string(method)}).op(action::CallMethod);
}

TEST(ClipButton, AClipWithOnReleaseIsPressedAndReleasedLikeAButton) {
    Actions script;
    setTracingMethod(script, "clip", "onRelease", "released");
    Session session(clipMovie(script.stop()));
    act(session.player, "idu");
    EXPECT_EQ(session.lines, (Lines{"released"}));
    // The clip gets no release here, as neither the press nor the pointer was on it.
    act(session.player, "odu");
    EXPECT_EQ(session.lines, (Lines{"released"})) << "a press away from the clip";
}

TEST(ClipButton, TakesNoClicksWhenDisabled) {
    Actions script;
    setTracingMethod(script, "clip", "onPress", "pressed");
    script.push({std::string("clip")}).op(action::GetVariable);
    // The handler stays in place, so only the enabled property keeps it from running.
    script.push({std::string("enabled"), false}).op(action::SetMember);
    Session session(clipMovie(script.stop()));
    act(session.player, "idu");
    EXPECT_TRUE(session.lines.empty());
}

TEST(ClipButton, IsHitOnItsHitArea) {
    Actions script;
    setTracingMethod(script, "clip", "onPress", "pressed");
    // clip.hitArea = area
    script.push({std::string("clip")}).op(action::GetVariable).push({std::string("hitArea")});
    script.push({std::string("area")}).op(action::GetVariable).op(action::SetMember);
    Session session(clipMovie(script.stop()));
    // The pointer is on the clip's own square, which the hit area has replaced.
    act(session.player, "id");
    EXPECT_TRUE(session.lines.empty()) << "its own shapes no longer count";
    // The mouse must come up first, or the next mouseDown would not be a new press.
    act(session.player, "u");
    // (20, 120) lies in the other clip, yet it is the handler of "clip" that runs.
    session.player.mouseMove(20, 120);
    session.player.mouseDown();
    EXPECT_EQ(session.lines, (Lines{"pressed"}));
}

TEST(ClipButton, RollsOverAndOut) {
    Actions script;
    setTracingMethod(script, "clip", "onRollOver", "over");
    setTracingMethod(script, "clip", "onRollOut", "out");
    Session session(clipMovie(script.stop()));
    act(session.player, "ioi");
    EXPECT_EQ(session.lines, (Lines{"over", "out", "over"}));
}

// Selection.setFocus takes the hover along; focusing the same clip again
// rolls it out and over again.
TEST(ClipButton, FocusGivenByAScriptRollsItOverEachTime) {
    Actions script;
    setTracingMethod(script, "clip", "onRollOver", "over");
    setTracingMethod(script, "clip", "onRollOut", "out");
    // The loop puts two calls of Selection.setFocus(clip) into one frame script; each pushes the
    // argument, the count 1, the object and the method name, and pops the result so nothing is
    // left for the next.
    for (int i = 0; i < 2; ++i)
        script.push({std::string("clip")})
            .op(action::GetVariable)
            .push({1, std::string("Selection")})
            .op(action::GetVariable)
            .push({std::string("setFocus")})
            .op(action::CallMethod)
            .op(action::Pop);
    Session session(clipMovie(script.stop()));
    // The first call gives "over", the second "out" and "over". No mouse input is sent, so the
    // lines come from the script alone.
    EXPECT_EQ(session.lines, (Lines{"over", "out", "over"}));
}

TEST(MouseInput, ClipsHearItBeforeTheListeners) {
    Actions script;
    setTracingMethod(script, "clip", "onMouseDown", "clip");
    // listener = {}; listener.onMouseDown = …; Mouse.addListener(listener)
    script.push({std::string("listener"), 0}).op(action::InitObject).op(action::SetVariable);
    setTracingMethod(script, "listener", "onMouseDown", "listener");
    script.push({std::string("listener")}).op(action::GetVariable);
    script.push({1, std::string("Mouse")}).op(action::GetVariable);
    script.push({std::string("addListener")}).op(action::CallMethod).op(action::Pop);
    Session session(clipMovie(script.stop()));
    // The pointer was never moved onto the clip: onMouseDown is heard wherever the press happens,
    // unlike onPress.
    session.player.mouseDown();
    EXPECT_EQ(session.lines, (Lines{"clip", "listener"}));
    session.player.mouseMove(30, 30);
    EXPECT_EQ(session.lines.size(), 2u) << "nobody listens to moves";
}

TEST(KeyInput, ScriptsSeeTheKeysTheHostReports) {
    Actions down;
    // The two handlers trace their answers, so each key event adds two lines.
    callKey(down, "isDown", {65}).op(action::Trace);
    callKey(down, "getAscii", {}).op(action::Trace);
    Actions up;
    callKey(up, "isDown", {65}).op(action::Trace);
    callKey(up, "getCode", {}).op(action::Trace);
    Actions script;
    setMethod(script, "clip", "onKeyDown", down);
    setMethod(script, "clip", "onKeyUp", up);
    Session session(clipMovie(script.stop()));
    session.player.keyDown(65, 'a');
    // The key counts as down by the time the handler runs, and getAscii gives the character, 97
    // for 'a', not the key code.
    EXPECT_EQ(session.lines, (Lines{"true", "97"}));
    session.player.keyUp(65, 'a');
    // On key up the key is already released when the handler asks, while getCode still names it.
    EXPECT_EQ(session.lines, (Lines{"true", "97", "false", "65"}));
}

TEST(ButtonObject, IsAnObjectWhoseHandlersRunAfterTheActions) {
    Actions script;
    // The type is "object", where a clip would give "movieclip".
    script.push({std::string("btn")}).op(action::GetVariable).op(action::TypeOf).op(action::Trace);
    setTracingMethod(script, "btn", "onRelease", "onRelease");
    setTracingMethod(script, "btn", "onRollOut", "onRollOut");
    Session session(buttonMovie(false, {}, script));
    act(session.player, "iduo");
    // Each handler follows the button's own action for the same transition. Press and roll over
    // have no handler here and leave one line each.
    EXPECT_EQ(session.lines, (Lines{"object", "rollOver", "press", "release", "onRelease",
                                    "rollOut", "onRollOut"}));
}

TEST(ButtonObject, RemoveMovieClipTakesTheButtonAway) {
    Actions script;
    // The script removes the button in the frame that placed it, so the name no longer resolves on
    // the next line.
    script.push({std::string("btn")}).op(action::GetVariable).op(action::RemoveSprite);
    script.push({std::string("btn")}).op(action::GetVariable).op(action::TypeOf).op(action::Trace);
    Session session(buttonMovie(false, {}, script));
    // Moving and clicking where the button was must run none of its actions.
    act(session.player, "idu");
    EXPECT_EQ(session.lines, (Lines{"undefined"}));
}

TEST(ButtonObject, ADisabledButtonIgnoresTheMouse) {
    Actions script;
    script.push({std::string("btn")}).op(action::GetVariable);
    script.push({std::string("enabled"), false}).op(action::SetMember);
    Session session(buttonMovie(false, {}, script));
    act(session.player, "idu");
    EXPECT_TRUE(session.lines.empty());
    // Disabling changes the reaction, not the drawing: the up record still shows under the
    // pointer.
    EXPECT_EQ(session.pixelAt(10, 10), opaque(kRed));
}

// The pointer stays still; the frames move the button away and back.
TEST(ButtonHover, FollowsWhatMovesUnderAStillPointer) {
    Session session(
        buttonMovieOverFrames({Actions(), setOnButton("_x", 100.0), setOnButton("_x", 0.0)}));
    act(session.player, "i");
    // The second frame moves the button 100 pixels to the right, away from the pointer at x = 20,
    // and the third brings it back. The hover has to be worked out again after a frame, without a
    // mouse event.
    session.player.runFrame();
    session.player.runFrame();
    EXPECT_EQ(session.lines, (Lines{"rollOver", "rollOut", "rollOver"}));
}

// Disabled under the pointer, a button keeps it without a word, and takes
// no press; enabled again it has not left, so it does not roll over anew.
TEST(ButtonHover, ADisabledButtonKeepsThePointerSilently) {
    Session session(buttonMovieOverFrames(
        {Actions(), setOnButton("enabled", false), Actions(), setOnButton("enabled", true)}));
    act(session.player, "i");
    // The second frame disables the button while the pointer is on it; no rollOut may follow.
    session.player.runFrame();
    act(session.player, "du");
    // The third frame does nothing and the fourth enables the button, so the press and release
    // above fall wholly into the disabled time.
    session.player.runFrame();
    session.player.runFrame();
    EXPECT_EQ(session.lines, (Lines{"rollOver"}));
}

// Released while disabled, a pressed button forgets the pointer: once
// enabled it rolls over again, with no release of any kind.
TEST(ButtonHover, ReleasedWhileDisabledItRollsOverAnewOnceEnabled) {
    Session session(buttonMovieOverFrames(
        {Actions(), setOnButton("enabled", false), Actions(), setOnButton("enabled", true)}));
    // Here the press comes before the button is disabled, and just the release falls into the
    // disabled time. That is what separates this test from the one above.
    act(session.player, "id");
    session.player.runFrame();
    act(session.player, "u");
    session.player.runFrame();
    session.player.runFrame();
    // The second rollOver comes with the fourth frame, though the pointer has not moved since the
    // first step.
    EXPECT_EQ(session.lines, (Lines{"rollOver", "press", "rollOver"}));
}

} // namespace
