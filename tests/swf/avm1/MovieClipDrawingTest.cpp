// What scripts draw on clips with the pen methods: the pixels it puts on the
// stage, under the clip's children and with its transform, and the bounds
// and hit tests it adds to the clip.

#include "DrawnMovie.h"
#include "swf/writer/ShapeBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::test::expr;

namespace {

using test::DrawnMovie;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// Calls a pen method on `this`, so the drawing lands on the clip that runs the script, not on a
// child it has made.
void pen(Actions& a, const std::string& method, Exprs args) {
    evaluate(a, call(var("this"), method, std::move(args)));
}

// Three sides only: the left one, from (x, y + size) back to (x, y), is never drawn. A fill has to
// close it, and a line leaves a gap there.
void square(Actions& a, double x, double y, double size) {
    pen(a, "moveTo", {num(x), num(y)});
    pen(a, "lineTo", {num(x + size), num(y)});
    pen(a, "lineTo", {num(x + size), num(y + size)});
    pen(a, "lineTo", {num(x), num(y + size)});
}

// A red-to-blue gradient across the stage with these ratios.
Exprs redToBlue(Expr firstRatio, Expr secondRatio) {
    // Colours, alphas and ratios are parallel arrays, one entry per stop. The box runs from 0 to
    // 200 with no turn, so the colour changes along x alone.
    return {str("linear"), array({num(0xFF0000), num(0x0000FF)}), array({num(100), num(100)}),
            array({std::move(firstRatio), std::move(secondRatio)}),
            object({{"matrixType", str("box")},
                    {"x", num(0)},
                    {"y", num(0)},
                    {"w", num(200)},
                    {"h", num(200)},
                    {"r", num(0)}})};
}

} // namespace

TEST(MovieClipDrawing, FillsCloseThemselvesAndLaterFillsCoverEarlierOnes) {
    const DrawnMovie movie([](Actions& a) {
        pen(a, "beginFill", {num(0xFF0000)});
        square(a, 10, 10, 100); // left open: endFill closes it
        pen(a, "endFill", {});
        pen(a, "beginFill", {num(0x0000FF), num(100)});
        square(a, 60, 60, 100); // closed by the next beginFill
        // The alpha of 0 matters: this square covers all the points checked below, so if it were
        // painted opaque they would read green.
        pen(a, "beginFill", {num(0x00FF00), num(0)});
        square(a, 0, 0, 200); // fully transparent
        pen(a, "endFill", {});
    });
    EXPECT_EQ(movie.at(30, 30), kRed);
    // (80, 80) lies in both the red square, 10 to 110, and the blue one, 60 to 160; the later fill
    // wins.
    EXPECT_EQ(movie.at(80, 80), kBlue);
    EXPECT_EQ(movie.at(150, 150), kBlue);
    EXPECT_EQ(movie.at(150, 30), kWhite);
    EXPECT_EQ(movie.at(5, 5), kWhite);
}

TEST(MovieClipDrawing, LinesAloneAreNotFilledAndClearForgetsEverything) {
    const DrawnMovie movie([](Actions& a) {
        // The line is 4 wide and centred on its path, so the top side at y = 20 covers about 18 to
        // 22 and the sampled points sit in its middle.
        pen(a, "lineStyle", {num(4), num(0x00FF00)});
        square(a, 20, 20, 100);
        evaluate(a, callFunction("createEmptyMovieClip", {str("gone"), num(1)}));
        evaluate(a, call(var("gone"), "beginFill", {num(0xFF0000)}));
        // With no moveTo the pen starts at (0, 0), which makes the triangle (0, 0), (200, 0),
        // (200, 200). It holds (190, 100), so that pixel stays white only if clear drops the fill,
        // still open here.
        evaluate(a, call(var("gone"), "lineTo", {num(200), num(0)}));
        evaluate(a, call(var("gone"), "lineTo", {num(200), num(200)}));
        evaluate(a, call(var("gone"), "clear", {}));
    });
    EXPECT_EQ(movie.at(70, 20), kGreen);  // top side
    EXPECT_EQ(movie.at(120, 70), kGreen); // right side
    EXPECT_EQ(movie.at(70, 70), kWhite);  // inside: no fill
    EXPECT_EQ(movie.at(20, 70), kWhite);  // the open side stays open
    EXPECT_EQ(movie.at(190, 100), kWhite);
}

TEST(MovieClipDrawing, DrawingFollowsTheClipAndLiesUnderItsChildren) {
    const DrawnMovie movie([](Actions& a) {
        evaluate(a, callFunction("createEmptyMovieClip", {str("holder"), num(1)}));
        setMember(a, var("holder"), "_x", num(50));
        // Local x now lands at 50 + x / 2 on the stage, while y is unchanged.
        setMember(a, var("holder"), "_xscale", num(50));
        evaluate(a, call(var("holder"), "beginFill", {num(0xFF0000)}));
        // At y = 20 this curve reaches local x of about 69. The point (60, 20) is local (20, 20),
        // inside; at full scale (110, 20) would be local x 60 and inside as well, so its white
        // pixel proves the squeeze.
        evaluate(a, call(var("holder"), "curveTo", {num(100), num(0), num(100), num(100)}));
        evaluate(a, call(var("holder"), "lineTo", {num(0), num(100)}));
        evaluate(a, call(var("holder"), "endFill", {}));
        evaluate(a, call(var("holder"), "createEmptyMovieClip", {str("top"), num(1)}));
        const Expr top = get(var("holder"), "top");
        evaluate(a, call(top, "beginFill", {num(0x0000FF)}));
        evaluate(a, call(top, "moveTo", {num(0), num(50)}));
        evaluate(a, call(top, "lineTo", {num(100), num(50)}));
        evaluate(a, call(top, "lineTo", {num(100), num(100)}));
        evaluate(a, call(top, "lineTo", {num(0), num(100)}));
        for (const char* name : {"xMin", "xMax", "yMin", "yMax"})
            trace(a, get(call(var("holder"), "getBounds", {var("_root")}), name));
        trace(a, get(var("holder"), "_width"));
        trace(a, call(var("holder"), "hitTest", {num(60), num(20), boolean(true)}));
        // (99, 5) is local (98, 5): within the bounds but beyond the curve, which is only at about
        // 40 there. The shape flag is what makes this false.
        trace(a, call(var("holder"), "hitTest", {num(99), num(5), boolean(true)}));
    });
    EXPECT_EQ(movie.at(60, 20), kRed);    // inside the curve, squeezed to half width
    EXPECT_EQ(movie.at(110, 20), kWhite); // past the squeezed curve
    EXPECT_EQ(movie.at(60, 75), kBlue);   // the child covers the drawing
    EXPECT_EQ(movie.at(45, 20), kWhite);
    EXPECT_EQ(movie.lines,
              (std::vector<std::string>{"50", "100", "0", "100", "50", "true", "false"}));
}

TEST(MovieClipDrawing, GradientFillsSpreadOverTheirBox) {
    const DrawnMovie movie([](Actions& a) {
        pen(a, "beginGradientFill", redToBlue(num(0), num(255)));
        square(a, 0, 0, 200);
        pen(a, "endFill", {});
    });
    const auto red = [](Pixel p) { return (p >> 16) & 0xFF; };
    const auto blue = [](Pixel p) { return p & 0xFF; };
    // Five pixels into 200 is 2.5% of the way, so red should be near 249 and blue near 6; the
    // limits leave room for rounding.
    EXPECT_GT(red(movie.at(5, 100)), 230u);
    EXPECT_LT(blue(movie.at(5, 100)), 25u);
    EXPECT_GT(blue(movie.at(195, 100)), 230u);
    EXPECT_LT(red(movie.at(195, 100)), 25u);
    EXPECT_NEAR(double(red(movie.at(100, 100))), 128.0, 12.0);
}

TEST(MovieClipDrawing, LineGradientsPaintStrokesAndBadRatiosLeaveTheColour) {
    const DrawnMovie movie([](Actions& a) {
        pen(a, "lineStyle", {num(10), num(0x00FF00)});
        pen(a, "lineGradientStyle", redToBlue(num(0), num(255.9))); // truncated: accepted
        pen(a, "moveTo", {num(0), num(50)});
        pen(a, "lineTo", {num(200), num(50)});
        // Setting the line style again puts plain green back, so the refused gradient below has a
        // known colour to leave in place.
        pen(a, "lineStyle", {num(10), num(0x00FF00)});
        pen(a, "lineGradientStyle", redToBlue(num(0), num(256))); // refused
        pen(a, "moveTo", {num(0), num(150)});
        pen(a, "lineTo", {num(200), num(150)});
    });
    const auto red = [](Pixel p) { return (p >> 16) & 0xFF; };
    const auto blue = [](Pixel p) { return p & 0xFF; };
    EXPECT_GT(red(movie.at(5, 50)), 230u);
    EXPECT_GT(blue(movie.at(195, 50)), 230u);
    // Had the ratio of 256 been accepted, the middle of this line would be an even mix of red and
    // blue.
    EXPECT_EQ(movie.at(100, 150), kGreen);
}
