/*
 * Checks TextField in two ways. Some tests build a field directly from a definition and measure
 * its box, lines and scroll values. The others place it as "f" in a movie, run scripts assembled
 * with Actions on its frames, and read the outcome from traced lines or from the pixels of a
 * rendered frame. The first frame's script runs while the movie loads with auto start on; later
 * ones need runFrame(). Coordinates in definitions are twips, while pointer positions and surfaces
 * are in pixels.
 */
#include "swf/player/TextField.h"

#include "MovieFixture.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/Actions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swf {
namespace {

using test::frame;

EditText fieldDefinition(Rect bounds, std::string text) {
    EditText e;
    e.bounds = bounds;
    // With a class name and no font id, the field has no embedded font and draws with a device
    // font. The turn tests further down depend on this.
    e.fontClass = "_sans";
    e.fontId = std::nullopt;
    e.fontHeight = 20 * kTwipsPerPixel;
    // Pure red lets countPixels tell text and caret from black borders and from the white or blue
    // backdrop.
    e.color = Rgba{255, 0, 0, 255};
    e.initialText = std::move(text);
    return e;
}

// The first character id the fixture movie leaves free.
constexpr std::uint16_t kFieldId = 3;

struct AutoSizeCase {
    const char* name;
    AutoSize mode;
    bool wordWrap;
    // Which edges may move.
    bool leftMoves;
    bool rightMoves;
};

class TextFieldAutoSizeTest : public testing::TestWithParam<AutoSizeCase> {};

TEST_P(TextFieldAutoSizeTest, FitsTheBoxToTheText) {
    const AutoSizeCase& c = GetParam();
    const Movie movie;
    // 200 x 20 twips, that is 10 pixels by 1.
    const Rect start{1000, 1200, 500, 520}; // far too small for the text
    TextField field(fieldDefinition(start, "Hello there\rsecond line"), movie,
                    std::make_shared<text::FontCatalog>());
    field.changeSettings().wordWrap = c.wordWrap;
    field.changeSettings().autoSize = c.mode;
    const Rect box = field.bounds();
    EXPECT_EQ(box.yMin, start.yMin); // the top never moves
    // Two lines of 20 px text and the gutters.
    EXPECT_NEAR(box.yMax - box.yMin, field.textHeight() + 4 * kTwipsPerPixel, 1.0);
    // Guards the check above from passing on a wrong textHeight(): two lines of 20 pixels need
    // more than 800 twips, whatever the field reports.
    EXPECT_GT(box.yMax - box.yMin, 2 * 20 * kTwipsPerPixel);
    // With word wrap the width is given and the lines are broken to fit it, so just the bottom
    // edge moves. The width checks below would not hold for this case.
    if (c.wordWrap) {
        EXPECT_EQ(box.xMin, start.xMin);
        EXPECT_EQ(box.xMax, start.xMax);
        return;
    }
    // The text plus a gutter of 2 pixels on either side, 80 twips in all. One twip of slack allows
    // for rounding.
    EXPECT_NEAR(box.xMax - box.xMin, field.textWidth() + 4 * kTwipsPerPixel, 1.0);
    EXPECT_EQ(box.xMin != start.xMin, c.leftMoves);
    EXPECT_EQ(box.xMax != start.xMax, c.rightMoves);
    // When both edges move they move by the same amount, so the middle stays at 1100.
    if (c.leftMoves && c.rightMoves) {
        EXPECT_NEAR((box.xMin + box.xMax) / 2.0, (start.xMin + start.xMax) / 2.0, 1.0);
    }
}

// The mode names the side that stays put: Left holds the left edge and moves the right one, Right
// does the reverse, and Center moves both. The names end up in the test names, so they have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TextField, TextFieldAutoSizeTest,
    testing::Values(AutoSizeCase{"Left", AutoSize::Left, false, false, true},
                    AutoSizeCase{"Right", AutoSize::Right, false, true, false},
                    AutoSizeCase{"Center", AutoSize::Center, false, true, true},
                    AutoSizeCase{"WrappedKeepsItsWidth", AutoSize::Left, true, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextFieldTest, WithoutAutoSizeTheBoxStays) {
    const Movie movie;
    const Rect start{0, 400, 0, 400};
    TextField field(fieldDefinition(start, "a rather long line of text"), movie,
                    std::make_shared<text::FontCatalog>());
    EXPECT_EQ(field.bounds(), start);
    // Shows that the box had a reason to grow: the text is wider than its 400 twips, and it still
    // kept its size.
    EXPECT_GT(field.textWidth(), 400);
}

TEST(TextFieldTest, ScrollingCountsTheLinesThatDoNotFit) {
    const Movie movie;
    // Room for about two 20 px lines.
    TextField field(fieldDefinition(Rect{0, 2000, 0, 50 * kTwipsPerPixel}, "1\r2\r3\r4\r5"), movie,
                    std::make_shared<text::FontCatalog>());
    EXPECT_EQ(field.layout().lines.size(), 5u);
    // Scroll positions are line numbers counted from 1. Two of the five lines fit, so the last
    // useful first line is 5 - 2 + 1 = 4, and at scroll 1 the bottom line is 2.
    EXPECT_EQ(field.maxScroll(), 4);
    EXPECT_EQ(field.bottomScroll(), 2);
    field.setScroll(10);
    EXPECT_EQ(field.scroll(), 4);
    EXPECT_EQ(field.bottomScroll(), 5);
    field.setScroll(-3);
    EXPECT_EQ(field.scroll(), 1);
}

TEST(TextFieldTest, TextKeepsReturnsForBreaksAndHtmlReadsMarkup) {
    const Movie movie;
    // Covers a tag that turns into a style, an entity that turns into a character, and a paragraph
    // that starts a new line, which is why multiline is set as well.
    EditText e = fieldDefinition(Rect{0, 2000, 0, 2000}, "<b>bold</b> &amp; <p>new</p>");
    e.html = true;
    e.multiline = true;
    TextField field(e, movie, std::make_shared<text::FontCatalog>());
    EXPECT_EQ(field.text(), "bold & \rnew");
    EXPECT_TRUE(field.content().styleAt(0).bold);
    // Both kinds of break come out as one "\r"; the pair "\r\n" must not give two lines.
    field.setText("a\nb\r\nc");
    EXPECT_EQ(field.text(), "a\rb\rc");
    field.changeSettings().html = false;
    field.setHtmlText("<b>x</b>");
    EXPECT_EQ(field.text(), "<b>x</b>"); // a plain field shows markup as it is
}

// A movie with one field of `definition`, placed at `x`, `y` (pixels) as "f",
// and `script` on the first frame.
std::shared_ptr<Movie> movieWithField(const EditText& definition, double x, double y,
                                      const std::vector<std::uint8_t>& script,
                                      const std::vector<std::uint8_t>& secondFrame = {}) {
    PlaceObject place = test::placeNew(1, kFieldId, 0, "f");
    // placeNew() takes a shift in twips and along x alone, so the matrix is replaced to set both
    // coordinates from pixels.
    place.matrix = Matrix::translate(x * kTwipsPerPixel, y * kTwipsPerPixel);
    // The placement comes before the actions of the same frame, so the script can already find
    // "f".
    std::vector<Frame> frames{frame({place, DoAction{script}})};
    // Without a second script the movie has a single frame.
    if (!secondFrame.empty())
        frames.push_back(frame({DoAction{secondFrame}}));
    auto m = test::movie(std::move(frames));
    // Filled in after movie() has taken ids 1 and 2. The placement above refers to it by id alone,
    // so it just has to be there before the movie is loaded.
    m->characters.emplace(kFieldId, definition);
    return m;
}

// Five lines in a box with room for two, at (100, 100); the pointer goes to
// (`x`, `y`), the wheel turns by `lines`, and the next frame traces f.scroll.
// A Mouse listener traces what it hears first.
struct WheelCase {
    const char* what;
    bool wheelEnabled;
    double x, y;
    int lines;
    std::vector<std::string> traces;
};

TEST(TextFieldWheelTest, TheWheelScrollsTheFieldUnderThePointer) {
    // The box is 50 pixels high and holds two lines, so scroll runs from 1 to 4. A negative delta
    // scrolls down: -1 goes from 1 to 2, -9 stops at 4, and 3 stays at 1. The listener hears the
    // wheel in all five cases, even where the field does not scroll.
    const WheelCase cases[] = {
        {"down a line", true, 110, 110, -1, {"wheel -1", "2"}},
        {"down past the end", true, 110, 110, -9, {"wheel -9", "4"}},
        {"up from the top", true, 110, 110, 3, {"wheel 3", "1"}},
        {"beside the field", true, 50, 50, -1, {"wheel -1", "1"}},
        {"wheel turned off", false, 110, 110, -1, {"wheel -1", "1"}},
    };
    for (const WheelCase& c : cases) {
        EditText e = fieldDefinition(Rect{0, 2000, 0, 1000}, "a\rb\rc\rd\re");
        e.multiline = true;
        // GetVariable swaps the name on top of the stack for its value, here the handler's
        // parameter, so Add2 joins "wheel " and -1 to "wheel -1".
        Actions listener;
        listener.push({std::string("wheel "), std::string("delta")})
            .op(action::GetVariable)
            .op(action::Add2)
            .op(action::Trace);
        Actions first;
        // heard = new Object(). The variable's name waits at the bottom of the stack for
        // SetVariable; above it lie the argument count, 0, and the class name that NewObject
        // takes.
        first.push({std::string("heard"), 0.0, std::string("Object")})
            .op(action::NewObject)
            .op(action::SetVariable);
        // heard.onMouseWheel = function (delta) { ... }. SetMember wants object, member name and
        // value in that order, so the function is made last.
        first.push({std::string("heard")})
            .op(action::GetVariable)
            .push({std::string("onMouseWheel")})
            .defineFunction("", {"delta"}, listener)
            .op(action::SetMember);
        // Mouse.addListener(heard). The argument goes first, then the count, the object and the
        // method name. CallMethod leaves a result behind, which Pop drops to keep the stack level.
        first.push({std::string("heard")})
            .op(action::GetVariable)
            .push({1.0, std::string("Mouse")})
            .op(action::GetVariable)
            .push({std::string("addListener")})
            .op(action::CallMethod)
            .op(action::Pop);
        // f.mouseWheelEnabled is set from the case, even when that is the value true.
        first.push({std::string("f")})
            .op(action::GetVariable)
            .push({std::string("mouseWheelEnabled"), c.wheelEnabled})
            .op(action::SetMember);
        // Reads f.scroll on the second frame, after the wheel has turned between the two.
        const auto second = Actions()
                                .push({std::string("f")})
                                .op(action::GetVariable)
                                .push({std::string("scroll")})
                                .op(action::GetMember)
                                .op(action::Trace)
                                .bytes();
        std::vector<std::string> lines;
        Player player;
        player.setAutoStart(true);
        player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
        ASSERT_TRUE(player.loadMovie(movieWithField(e, 100, 100, first.bytes(), second)));
        // The move has to come first: mouseWheel() takes no position, so the field is found from
        // where the pointer was last.
        player.mouseMove(c.x, c.y);
        player.mouseWheel(c.lines);
        player.runFrame();
        EXPECT_EQ(lines, c.traces) << c.what;
    }
}

// Plays `frames` frames and returns what they traced. Loading runs the first of them, so
// runFrame() is called one time fewer, and not at all for 1.
std::vector<std::string> tracesOf(std::shared_ptr<Movie> movie, int frames) {
    std::vector<std::string> lines;
    Player player;
    player.setAutoStart(true);
    // Set before the load, which already runs the first frame's script; its traces would be lost
    // otherwise.
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // EXPECT, as ASSERT returns without a value and cannot be used in a function that returns one.
    EXPECT_TRUE(player.loadMovie(std::move(movie)));
    for (int i = 1; i < frames; ++i)
        player.runFrame();
    return lines;
}

// A field tells its onScroller handler and its listeners when its scroll
// values move: scrolled by a script, or its text cut so it no longer scrolls.
TEST(TextFieldScrollerTest, ScriptsHearWhenScrollValuesMove) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 1000}, "a\rb\rc\rd\re");
    e.multiline = true;
    // Builds "scroller " + t.scroll + "/" + t.maxscroll. The first Add2 joins the left half; the
    // last two put "/" before the maximum and then join both halves, which gives "scroller 2/4".
    Actions report;
    report.push({std::string("scroller "), std::string("t")})
        .op(action::GetVariable)
        .push({std::string("scroll")})
        .op(action::GetMember)
        .op(action::Add2)
        .push({std::string("/"), std::string("t")})
        .op(action::GetVariable)
        .push({std::string("maxscroll")})
        .op(action::GetMember)
        .op(action::Add2)
        .op(action::Add2)
        .op(action::Trace);
    Actions first;
    // The handler goes in before the scroll is changed, so that it is there to hear of it.
    first.push({std::string("f")})
        .op(action::GetVariable)
        .push({std::string("onScroller")})
        .defineFunction("", {"t"}, report)
        .op(action::SetMember);
    first.push({std::string("f")})
        .op(action::GetVariable)
        .push({std::string("scroll"), 2.0})
        .op(action::SetMember);
    first.push({std::string("f")})
        .op(action::GetVariable)
        .push({std::string("scroll"), 2.0})
        .op(action::SetMember); // no change: no word
    // Cutting the text to one line takes scroll from 2 to 1 and the maximum from 4 to 1, though
    // the script never touches scroll itself.
    const auto second = Actions()
                            .push({std::string("f")})
                            .op(action::GetVariable)
                            .push({std::string("text"), std::string("one line")})
                            .op(action::SetMember)
                            .bytes();
    std::vector<std::string> lines;
    Player player;
    player.setAutoStart(true);
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(player.loadMovie(movieWithField(e, 0, 0, first.bytes(), second)));
    player.runFrame();
    // Three assignments, two reports: setting scroll to 2 a second time is silent.
    EXPECT_EQ(lines, (std::vector<std::string>{"scroller 2/4", "scroller 1/1"}));
}

// The field gives its text to the undefined variable, then shows what a
// script puts there.
TEST(TextFieldBindingTest, AFieldShowsItsVariableAfterAScriptSetsIt) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, "start");
    e.variableName = "score";
    // The trace comes before the assignment, so it shows what the field gave the variable when it
    // was placed: "start". Then the variable gets a number.
    const auto first = Actions()
                           .push({std::string("score")})
                           .op(action::GetVariable)
                           .op(action::Trace)
                           .push({std::string("score"), 42.0})
                           .op(action::SetVariable)
                           .bytes();
    // Reads the field, not the variable, one frame later: the number 42.0 has become the text
    // "42".
    const auto second = Actions()
                            .push({std::string("f")})
                            .op(action::GetVariable)
                            .push({std::string("text")})
                            .op(action::GetMember)
                            .op(action::Trace)
                            .bytes();
    EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, first, second), 2),
              (std::vector<std::string>{"start", "42"}));
}

TEST(TextFieldBindingTest, APathNamesTheClipThatHoldsTheVariable) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, "start");
    // What precedes the last dot names the clip and the rest the variable.
    e.variableName = "_root.total";
    // The script runs on the root, so plain `total` is the very variable that the field's path
    // leads to.
    const auto first = Actions()
                           .push({std::string("total"), std::string("seven")})
                           .op(action::SetVariable)
                           .bytes();
    const auto second = Actions()
                            .push({std::string("f")})
                            .op(action::GetVariable)
                            .push({std::string("text")})
                            .op(action::GetMember)
                            .op(action::Trace)
                            .bytes();
    EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, first, second), 2),
              (std::vector<std::string>{"seven"}));
}

TEST(TextFieldBindingTest, ScriptTextGoesBackToTheVariable) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, "");
    e.variableName = "name";
    // The variable is read in the same script, right after the text is set, so the write must have
    // gone through at once and not at the next frame.
    const auto first = Actions()
                           .push({std::string("f")})
                           .op(action::GetVariable)
                           .push({std::string("text"), std::string("typed")})
                           .op(action::SetMember)
                           .push({std::string("name")})
                           .op(action::GetVariable)
                           .op(action::Trace)
                           .bytes();
    EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, first), 1), (std::vector<std::string>{"typed"}));
}

// Bound anew to a variable still undefined, a field shows its tag's text
// again and gives it to the variable; a tag without a text gives nothing.
TEST(TextFieldBindingTest, ANewUndefinedVariableGetsTheTagsText) {
    // With a text in the tag, both field and variable end up with "tag". Without one, the field
    // keeps what the script wrote and the variable stays undefined.
    struct Case {
        bool hasText;
        std::vector<std::string> traces;
    };
    for (const Case& c : {Case{true, {"tag", "tag"}}, Case{false, {"changed", "undefined"}}}) {
        EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, c.hasText ? "tag" : "");
        // fieldDefinition() leaves this flag at its default. It is set on its own because an empty
        // text and no text at all are different things here.
        e.hasText = c.hasText;
        // The text is changed before the field is bound to "fresh", so reading "tag" afterwards
        // shows that the rebinding brought the tag's text back, and not that it was there all
        // along.
        const auto first = Actions()
                               .push({std::string("f")})
                               .op(action::GetVariable)
                               .push({std::string("text"), std::string("changed")})
                               .op(action::SetMember)
                               .push({std::string("f")})
                               .op(action::GetVariable)
                               .push({std::string("variable"), std::string("fresh")})
                               .op(action::SetMember)
                               .push({std::string("f")})
                               .op(action::GetVariable)
                               .push({std::string("text")})
                               .op(action::GetMember)
                               .op(action::Trace)
                               .push({std::string("fresh")})
                               .op(action::GetVariable)
                               .op(action::Trace)
                               .bytes();
        EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, first), 1), c.traces) << c.hasText;
    }
}

// A plain object tells the field nothing of its changes: the field shows
// what it found there, and its own text still goes back to the object.
TEST(TextFieldBindingTest, AFieldBoundIntoAPlainObjectKeepsWhatItFound) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, "");
    e.variableName = "obj.v";
    // Appends to the script it is given, so the order of these calls is the order in which the
    // traces come out.
    const auto traceMember = [](Actions& a, const char* object, const char* member) {
        a.push({std::string(object)})
            .op(action::GetVariable)
            .push({std::string(member)})
            .op(action::GetMember)
            .op(action::Trace);
    };
    Actions first;
    // obj = {v: "found"}. The name at the bottom waits for SetVariable; InitObject takes the 1 as
    // the number of pairs, then that many names and values.
    first.push({std::string("obj"), std::string("v"), std::string("found"), 1.0})
        .op(action::InitObject)
        .op(action::SetVariable);
    // The object came into being in this same script, after the field was placed, and the field
    // must already show its value.
    traceMember(first, "f", "text");
    // Changes the object behind the field's back; the trace on the next frame still expects
    // "found".
    first.push({std::string("obj")})
        .op(action::GetVariable)
        .push({std::string("v"), std::string("changed")})
        .op(action::SetMember);
    Actions second;
    traceMember(second, "f", "text");
    // The other direction does work: setting the field's text writes it into the object, replacing
    // "changed" with "typed".
    second.push({std::string("f")})
        .op(action::GetVariable)
        .push({std::string("text"), std::string("typed")})
        .op(action::SetMember);
    traceMember(second, "obj", "v");
    EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, first.bytes(), second.bytes()), 2),
              (std::vector<std::string>{"found", "found", "typed"}));
}

// A property a script stores on a field survives the collections between frames.
TEST(TextFieldBindingTest, ScriptPropertiesOnAFieldOutliveCollections) {
    EditText e = fieldDefinition(Rect{0, 2000, 0, 400}, "");
    const auto first = Actions()
                           .push({std::string("f")})
                           .op(action::GetVariable)
                           .push({std::string("mine"), std::string("kept")})
                           .op(action::SetMember)
                           .bytes();
    const auto second = Actions()
                            .push({std::string("f")})
                            .op(action::GetVariable)
                            .push({std::string("mine")})
                            .op(action::GetMember)
                            .op(action::Trace)
                            .bytes();
    // Enough objects to make the next collection due.
    const auto churn = Actions()
                           .push({std::string("i"), 0.0})
                           .op(action::SetVariable)
                           .label("loop")
                           .push({std::string("o"), 0.0, std::string("Object")})
                           .op(action::NewObject)
                           .op(action::SetVariable)
                           .push({std::string("i"), std::string("i")})
                           .op(action::GetVariable)
                           .op(action::Increment)
                           .op(action::SetVariable)
                           .push({std::string("i")})
                           .op(action::GetVariable)
                           .push({50000.0})
                           .op(action::Less2)
                           .ifTrue("loop")
                           .bytes();
    // The loop of 50,000 objects, each dropping the one before, has a frame to itself. A
    // collection can then run between the frame that stores the property and the one that reads
    // it. Three scripts are more than movieWithField() takes, so the frames are put together here.
    std::vector<Frame> frames{frame({test::placeNew(1, kFieldId, 0, "f"), DoAction{first}}),
                              frame({DoAction{churn}}), frame({DoAction{second}})};
    auto m = test::movie(std::move(frames));
    m->characters.emplace(kFieldId, e);
    EXPECT_EQ(tracesOf(m, 3), (std::vector<std::string>{"kept"}));
}

struct PixelCount {
    int red = 0;
    int redOutside = 0;
    int black = 0;
};

// Counts strongly red pixels inside and outside a box, and near-black ones anywhere on the
// surface. The box leaves out x1 and y1, so 22 to 23 is a single column.
PixelCount countPixels(const Surface& s, int x0, int y0, int x1, int y1) {
    PixelCount count;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Pixel p = s.row(y)[x];
            // Red, green and blue lie below the alpha in the top byte.
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            // The limits take full colour and skip soft edges: on white, a pixel half covered by
            // red has green and blue near 128 and counts as neither red nor black. Tests that care
            // about faint ink have to look at the pixels themselves.
            if (r > 200 && g < 80 && b < 80)
                (inside ? count.red : count.redOutside)++;
            if (r < 40 && g < 40 && b < 40)
                count.black++;
        }
    return count;
}

// A button whose up state shows a field bound to "label", placed at
// (20, 30): the field reads and writes the variable in the clip the button
// lies in, and draws.
TEST(TextFieldBindingTest, AFieldInAButtonIsBoundInTheButtonsClip) {
    EditText e = fieldDefinition(Rect{0, 60 * kTwipsPerPixel, 0, 30 * kTwipsPerPixel}, "HHH");
    e.variableName = "label";
    Button button;
    ButtonRecord record;
    // The field is shown while the button is up, which is the state it rests in with no pointer
    // near, and it also serves as the area that reacts to the pointer.
    record.states = kButtonUp | kButtonHitTest;
    record.characterId = kFieldId;
    record.depth = 1;
    button.records.push_back(record);
    // The next id after the field's; both are put in the dictionary below, as the button refers to
    // the field by id.
    constexpr std::uint16_t kButtonId = kFieldId + 1;
    PlaceObject place = test::placeNew(1, kButtonId);
    place.matrix = Matrix::translate(20 * kTwipsPerPixel, 30 * kTwipsPerPixel);
    // The button lies on the root, and this script runs there, so a plain "label" reads the
    // variable from the clip that holds the button.
    const auto second =
        Actions().push({std::string("label")}).op(action::GetVariable).op(action::Trace).bytes();
    auto m = test::movie({frame({place}), frame({DoAction{second}})});
    m->characters.emplace(kFieldId, e);
    m->characters.emplace(kButtonId, button);
    std::vector<std::string> lines;
    Player player;
    player.setAutoStart(true);
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(player.loadMovie(m));
    player.runFrame();
    EXPECT_EQ(lines, std::vector<std::string>{"HHH"}) << "the field gave the variable its text";
    Surface surface(100, 100);
    player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{255, 255, 255, 255});
    // The field's box in pixels: 60 x 30 from (20, 30). Red outside it would mean that the
    // button's position or the field's clipping went wrong.
    const PixelCount count = countPixels(surface, 20, 30, 80, 60);
    EXPECT_GT(count.red, 20);
    EXPECT_EQ(count.redOutside, 0);
}

TEST(TextFieldRenderTest, DrawsColouredTextInsideTheFieldOnly) {
    // 60 x 30 px at (20, 30): text far wider than the box is cut where its
    // 2-pixel side gutters begin, however far it is scrolled sideways.
    for (int hscroll = 0; hscroll < 16; ++hscroll) {
        EditText e = fieldDefinition(Rect{0, 60 * kTwipsPerPixel, 0, 30 * kTwipsPerPixel},
                                     "HHHHHHHHHHHHHHHH");
        // Sideways scroll is in pixels, so the loop shifts the letters one pixel at a time and
        // their edges meet the border of the clip at different points.
        const auto scroll = Actions()
                                .push({std::string("f")})
                                .op(action::GetVariable)
                                .push({std::string("hscroll"), double(hscroll)})
                                .op(action::SetMember)
                                .bytes();
        Player player;
        player.setAutoStart(true);
        ASSERT_TRUE(player.loadMovie(movieWithField(e, 20, 30, scroll)));
        Surface surface(100, 100);
        player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{255, 255, 255, 255});
        // The box runs from 20 to 80; two pixels of gutter on each side leave 22 to 78 for ink.
        const PixelCount count = countPixels(surface, 22, 30, 78, 60);
        EXPECT_GT(count.red, 100) << hscroll;
        EXPECT_EQ(count.redOutside, 0) << hscroll;
        EXPECT_EQ(count.black, 0) << "no border unless asked for";
        // countPixels() misses pale pixels, so the four gutter columns are checked for anything
        // that is not pure white. A letter bleeding in by a fraction of a pixel is caught this
        // way.
        int inkInGutters = 0;
        for (int y = 30; y < 60; ++y)
            for (const int x : {20, 21, 78, 79})
                inkInGutters += surface.row(y)[x] != 0xFFFFFFFFu;
        EXPECT_EQ(inkInGutters, 0) << hscroll;
    }
}

TEST(TextFieldRenderTest, BorderFieldsDrawAFrameAroundAWhiteBox) {
    EditText e = fieldDefinition(Rect{0, 60 * kTwipsPerPixel, 0, 30 * kTwipsPerPixel}, "");
    e.border = true;
    // An empty script: this test needs just the placement.
    auto movie = movieWithField(e, 20, 30, Actions().bytes());
    Player player;
    ASSERT_TRUE(player.loadMovie(movie));
    Surface surface(100, 100);
    // The blue backdrop tells the white inside of the field from a stage that was left bare.
    player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{0, 0, 255, 255});
    // The left edge's pixel column is black, the middle white.
    const Pixel edge = surface.row(45)[20];
    // The box covers 20 to 80 by 30 to 60, so this is its centre, and x 20 on the same row is its
    // first column. The masks below drop the alpha byte.
    const Pixel middle = surface.row(45)[50];
    EXPECT_EQ(edge & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(middle & 0xFFFFFF, 0xFFFFFFu);
}

struct SnapCase {
    const char* name;
    double x;      // where the field stands, pixels
    Twips width;   // its box, twips
    int frameLeft; // the pixel columns of its frame's left and right lines
    int frameRight;
};

class TextFieldSnapTest : public testing::TestWithParam<SnapCase> {};

// The frame lies on whole pixels: the near edge rounds (halves to the even
// pixel) and the far edge is the near one plus the rounded width.
TEST_P(TextFieldSnapTest, TheFrameFallsOnWholePixels) {
    const SnapCase& c = GetParam();
    EditText e = fieldDefinition(Rect{0, c.width, 0, 10 * kTwipsPerPixel}, "");
    e.border = true;
    auto movie = movieWithField(e, c.x, 40, Actions().bytes());
    Player player;
    ASSERT_TRUE(player.loadMovie(movie));
    Surface surface(100, 100);
    player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{0, 0, 255, 255});
    // Row 45 runs through a box that spans 40 to 50, clear of the top and bottom lines, so the two
    // upright lines are the black to be found there. The field has no text and the backdrop is
    // blue.
    std::vector<int> black;
    for (int x = 0; x < surface.width; ++x)
        if ((surface.row(45)[x] & 0xFFFFFF) == 0)
            black.push_back(x);
    // Exactly two columns: each line is one pixel wide and fully black, with no soft neighbour.
    EXPECT_EQ(black, (std::vector<int>{c.frameLeft, c.frameRight}));
}

// 200 twips are 10 pixels. Halves go to the even side: 20.5 to 20, 21.5 to 22. A width of 273
// twips is 13.65 pixels, rounded to 14, so the right line is at 38 + 14 = 52. The last case tells
// the rule from rounding the far edge itself: 50.4 + 27.3 = 77.7 would give 78, but 50 + 27 gives
// 77.
INSTANTIATE_TEST_SUITE_P(Positions, TextFieldSnapTest,
                         testing::Values(SnapCase{"Whole", 20.0, 200, 20, 30},
                                         SnapCase{"QuarterRoundsDown", 5.25, 200, 5, 15},
                                         SnapCase{"HalfToEvenBelow", 20.5, 200, 20, 30},
                                         SnapCase{"HalfToEvenAbove", 21.5, 200, 22, 32},
                                         SnapCase{"FarEdgeFromRoundedWidth", 38.2, 273, 38, 52},
                                         SnapCase{"WidthRoundsOnItsOwn", 50.4, 546, 50, 77}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct DeviceTurnCase {
    const char* name;
    const char* property; // set on the field by the first frame's script
    double value;
    bool drawn;
};

class TextFieldDeviceTurnTest : public testing::TestWithParam<DeviceTurnCase> {};

// Device text draws upright only: a turned, skewed or flipped field without
// embedded fonts shows nothing, unless the turn is too slight to move its
// corners by half a pixel.
TEST_P(TextFieldDeviceTurnTest, ShowsOnlyWhenUpright) {
    const DeviceTurnCase& c = GetParam();
    EditText e = fieldDefinition(Rect{0, 20 * kTwipsPerPixel, 0, 20 * kTwipsPerPixel}, "");
    // The field is empty, so its frame and white box are what there is to see when it is drawn.
    e.border = true;
    const auto script = Actions()
                            .push({std::string("f")})
                            .op(action::GetVariable)
                            .push({std::string(c.property), c.value})
                            .op(action::SetMember)
                            .bytes();
    auto movie = movieWithField(e, 40, 40, script);
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadMovie(movie));
    Surface surface(100, 100);
    player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{0, 0, 255, 255});
    // Taken as the colour of the bare stage. The field starts at (40, 40) and is 20 pixels across,
    // so no turn or scale below brings it to this corner.
    const Pixel stage = surface.row(0)[0];
    int drawn = 0;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            drawn += surface.row(y)[x] != stage;
    EXPECT_EQ(drawn > 0, c.drawn) << drawn << " pixels drawn";
}

// A turn of 0.3 degrees moves a corner 20 pixels away by about 0.1 pixel, well below the half that
// matters. Stretching keeps the text upright and is drawn, while a negative scale mirrors it and
// is not. Half a turn leaves the sides level but still counts as turned.
INSTANTIATE_TEST_SUITE_P(Turns, TextFieldDeviceTurnTest,
                         testing::Values(DeviceTurnCase{"Upright", "_rotation", 0.0, true},
                                         DeviceTurnCase{"SlightTurn", "_rotation", 0.3, true},
                                         DeviceTurnCase{"Turned", "_rotation", 45.0, false},
                                         DeviceTurnCase{"UpsideDown", "_rotation", 180.0, false},
                                         DeviceTurnCase{"Wider", "_xscale", 200.0, true},
                                         DeviceTurnCase{"Mirrored", "_xscale", -100.0, false},
                                         DeviceTurnCase{"Flipped", "_yscale", -100.0, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextFieldScriptTest, ScalesAndTurnScaleTheFieldAndKeepEachOther) {
    EditText e = fieldDefinition(Rect{0, 20 * kTwipsPerPixel, 0, 10 * kTwipsPerPixel}, "");
    // f.name = value, with object, name and value pushed in the order SetMember wants.
    const auto set = [](Actions& a, const char* name, double value) {
        a.push({std::string("f")}).op(action::GetVariable);
        a.push({std::string(name), value}).op(action::SetMember);
    };
    const auto show = [](Actions& a, const char* name) {
        a.push({std::string("f")}).op(action::GetVariable);
        a.push({std::string(name)}).op(action::GetMember).op(action::Trace);
    };
    Actions script;
    set(script, "_xscale", 200.0);
    set(script, "_yscale", 50.0);
    // Traced before the turn, while the box still lies along the axes: 20 pixels at 200 percent
    // are 40, and 10 at 50 percent are 5.
    show(script, "_width");
    show(script, "_height");
    set(script, "_rotation", 90.0);
    // After the turn both scales must read back as they were set, though a quarter turn moves them
    // to other entries of the matrix.
    show(script, "_rotation");
    show(script, "_xscale");
    show(script, "_yscale");
    EXPECT_EQ(tracesOf(movieWithField(e, 0, 0, script.bytes()), 1),
              (std::vector<std::string>{"40", "5", "90", "200", "50"}));
}

struct CaretCase {
    const char* name;
    bool focused;
    bool readOnly;
    bool caret;
};

class TextFieldCaretTest : public testing::TestWithParam<CaretCase> {};

// A focused input field shows a caret where typing goes: in an empty,
// left-aligned field, one pixel column just inside the gutter.
TEST_P(TextFieldCaretTest, ShowsWhereTypingGoes) {
    const CaretCase& c = GetParam();
    EditText e = fieldDefinition(Rect{0, 60 * kTwipsPerPixel, 0, 30 * kTwipsPerPixel}, "");
    // Read-only makes it a dynamic field: it can be given the focus but takes no typing.
    e.readOnly = c.readOnly;
    Actions script;
    // Selection.setFocus(f): argument, count, object and method name, with the result popped.
    // Without focus the script stays empty, and the field is the same in all other ways.
    if (c.focused)
        script.push({std::string("f")})
            .op(action::GetVariable)
            .push({1.0, std::string("Selection")})
            .op(action::GetVariable)
            .push({std::string("setFocus")})
            .op(action::CallMethod)
            .op(action::Pop);
    auto movie = movieWithField(e, 20, 30, script.bytes());
    Player player;
    player.setAutoStart(true);
    ASSERT_TRUE(player.loadMovie(movie));
    Surface surface(100, 100);
    player.render(surface, ScaleMode::ShowAll, Quality::High, Rgba{255, 255, 255, 255});
    // The single column where the caret belongs: the field starts at x 20 and the gutter takes two
    // pixels. Rows start at 32 for the same reason.
    const PixelCount caretColumn = countPixels(surface, 22, 32, 23, 60);
    // The caret takes the text's red. More than 10 rows are asked for, about half a line of 20
    // pixels, so a stray dot does not pass as a caret.
    EXPECT_EQ(caretColumn.red > 10, c.caret) << caretColumn.red << " red pixels";
    // With an empty field no other red is expected, so this also holds the caret to one column.
    EXPECT_EQ(caretColumn.redOutside, 0);
}

// Focus and being editable are both needed: taking away either one hides the caret.
INSTANTIATE_TEST_SUITE_P(Fields, TextFieldCaretTest,
                         testing::Values(CaretCase{"FocusedInput", true, false, true},
                                         CaretCase{"Unfocused", false, false, false},
                                         CaretCase{"FocusedDynamic", true, true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace swf
