// TextSnapshot: a clip's static text as scripts read, search and select it.

#include "ScriptExpr.h"
#include "swf/format/ActionCodes.h"
#include "swf/player/Player.h"
#include "swf/writer/MovieWriter.h"
#include "swf/writer/ShapeBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swf::test {
namespace {

using namespace expr;

// Static text "AB" on one line and "Ca" on the next, then `script`.
std::vector<std::string> traceWithStaticText(const Actions& script) {
    MovieOptions options;
    options.version = 8;
    MovieWriter writer(options);
    Font font;
    font.name = "Letters";
    // Every glyph is the same solid block, since only the codes matter here. Position ties a glyph
    // to its character: glyph 2 has code 'C'.
    font.glyphs.assign(4, solidRectangle(Rect{0, 512, -512, 0}, Rgba{0, 0, 0, 255}));
    font.codes = {'A', 'B', 'C', 'a'};
    const std::uint16_t fontId = writer.defineFont(font);
    Text text;
    text.bounds = Rect{0, 2000, -400, 800};
    // Each pair is a glyph index and its advance, so {0, 300} and {1, 300} spell "AB". The second
    // run sits at 500 instead of 0, and that change of height makes it a new line.
    GlyphRun first{fontId, Rgba{0, 0, 0, 255}, 0, 0, 400, {{0, 300}, {1, 300}}};
    GlyphRun second{fontId, Rgba{0, 0, 0, 255}, 0, 500, 400, {{2, 300}, {3, 300}}};
    text.runs = {first, second};
    writer.place(writer.defineText(text), 1);
    writer.doAction(script.bytes()).showFrame();
    std::vector<std::string> lines;
    Player player;
    player.setLogSink({});
    player.setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // The script runs while the movie loads, so the sinks must be set before this call and the
    // lines are complete right after it.
    EXPECT_TRUE(player.loadBytes(writer.bytes()));
    return lines;
}

TEST(TextSnapshot, ReadsSearchesAndSelectsTheStaticTextOfAClip) {
    Actions a;
    assign(a, "s", call(var("_root"), "getTextSnapshot"));
    trace(a, call(var("s"), "getCount"));
    // An end past the last character is cut to the count of 4, and without the third argument no
    // line break is put in: "BCa".
    trace(a, call(var("s"), "getText", {num(1), num(99)}));
    trace(a, call(var("s"), "getText", {num(0), num(4), boolean(true)}));
    trace(a, call(var("s"), "findText", {num(0), str("ca"), boolean(false)}));
    trace(a, call(var("s"), "findText", {num(0), str("ca"), boolean(true)}));
    // The end index is exclusive: 1 to 3 selects characters 1 and 2, "BC", across the two lines.
    evaluate(a, call(var("s"), "setSelected", {num(1), num(3), boolean(true)}));
    trace(a, call(var("s"), "getSelectedText"));
    // Covers character 0 alone, which lies before the selection, hence false.
    trace(a, call(var("s"), "getSelected", {num(0), num(1)}));
    // Nothing to read in a snapshot of something not a clip.
    trace(a, call(construct("TextSnapshot", {num(5)}), "getText", {num(0), num(4)}));
    EXPECT_EQ(traceWithStaticText(a), (std::vector<std::string>{"4", "BCa", "AB\nCa", "2", "-1",
                                                                "BC", "false", "undefined"}));
}

} // namespace
} // namespace swf::test
