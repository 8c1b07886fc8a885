// setMask: a clip limits where another draws, is not drawn while it does,
// and lets go when the mask is lifted; names that lead nowhere change nothing.

#include "DrawnMovie.h"

#include <gtest/gtest.h>

using namespace swf;
using namespace swf::test;
using namespace swf::test::expr;

namespace {

// A clip `name` at `depth` with a filled square of `size` at (x, y).
void filledClip(Actions& a, const std::string& name, int depth, int colour, double x, double y,
                double size) {
    evaluate(a, callFunction("createEmptyMovieClip", {str(name), num(depth)}));
    const auto pen = [&](const std::string& method, Exprs args) {
        evaluate(a, call(var(name), method, std::move(args)));
    };
    pen("beginFill", {num(colour)});
    pen("moveTo", {num(x), num(y)});
    pen("lineTo", {num(x + size), num(y)});
    pen("lineTo", {num(x + size), num(y + size)});
    pen("lineTo", {num(x), num(y + size)});
    pen("endFill", {});
}

// A red square 0..100 and, above it, a green one 0..50 to mask it with.
void redUnderGreen(Actions& a) {
    filledClip(a, "box", 1, 0xFF0000, 0, 0, 100);
    filledClip(a, "lid", 2, 0x00FF00, 0, 0, 50);
}

TEST(MovieClipMask, AMaskLimitsItsClipAndIsNotDrawnItself) {
    const DrawnMovie movie([](Actions& a) {
        redUnderGreen(a);
        trace(a, call(var("box"), "setMask", {str("lid")})); // a path from the clip's parent
        trace(a, call(var("box"), "setMask", {str("nowhere")}));
    });
    EXPECT_EQ(movie.lines, (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(movie.at(25, 25), kRed);   // inside the mask: the clip, not the mask
    EXPECT_EQ(movie.at(75, 75), kWhite); // outside it: nothing
}

TEST(MovieClipMask, LiftingTheMaskShowsBothAgain) {
    const DrawnMovie movie([](Actions& a) {
        redUnderGreen(a);
        evaluate(a, call(var("box"), "setMask", {var("lid")}));
        trace(a, call(var("box"), "setMask", {null()}));
        trace(a, call(var("box"), "setMask", {}));
    });
    EXPECT_EQ(movie.lines, (std::vector<std::string>{"true", "undefined"}));
    EXPECT_EQ(movie.at(25, 25), kGreen);
    EXPECT_EQ(movie.at(75, 75), kRed);
}

TEST(MovieClipMask, AClipMasksOneClipAtATime) {
    const DrawnMovie movie([](Actions& a) {
        redUnderGreen(a);
        filledClip(a, "other", 3, 0x0000FF, 120, 120, 60);
        evaluate(a, call(var("box"), "setMask", {var("lid")}));
        evaluate(a, call(var("other"), "setMask", {var("lid")})); // box is free again
    });
    EXPECT_EQ(movie.at(75, 75), kRed);
    EXPECT_EQ(movie.at(25, 25), kRed);     // lid masks, so it is not drawn
    EXPECT_EQ(movie.at(150, 150), kWhite); // other lies outside lid
}

// How many pixels of `colour` lie in the rectangle [x0, x1) x [y0, y1).
int countIn(const DrawnMovie& movie, Pixel colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += movie.at(x, y) == colour;
    return count;
}

TEST(MovieClipMask, ATextFieldMasksWithItsGlyphsNotItsBox) {
    const DrawnMovie movie([](Actions& a) {
        filledClip(a, "box", 1, 0xFF0000, 0, 0, 200);
        assign(a, "field",
               call(var("_root"), "createTextField",
                    {str("label"), num(2), num(0), num(0), num(10), num(10)}));
        assign(a, "format", construct("TextFormat"));
        setMember(a, var("format"), "size", num(60));
        evaluate(a, call(var("field"), "setNewTextFormat", {var("format")}));
        setMember(a, var("field"), "text", str("WWW"));
        setMember(a, var("field"), "textColor", num(0x00FF00));
        trace(a, call(var("box"), "setMask", {var("field")}));
    });
    EXPECT_EQ(movie.lines, (std::vector<std::string>{"true"}));
    // The glyphs reach far past the 10-pixel box, and only there the clip
    // shows; the field itself is not drawn.
    EXPECT_GT(countIn(movie, kRed, 20, 0, 200, 80), 200);
    EXPECT_GT(countIn(movie, kWhite, 20, 0, 200, 80), 200);
    EXPECT_EQ(countIn(movie, kGreen, 0, 0, 200, 200), 0);
    EXPECT_EQ(countIn(movie, kRed, 0, 100, 200, 200), 0);
}

} // namespace
