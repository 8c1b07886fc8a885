// startDrag and stopDrag: the clip follows the pointer by the offset it was
// grabbed at, within its limits, until stopDrag; _droptarget names the clip
// under the pointer.

#include "DrawnMovie.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using namespace expr;

void drawSquare(Actions& a, const Expr& clip, double size) {
    evaluate(a, call(clip, "beginFill", {num(0x0000FF)}));
    evaluate(a, call(clip, "moveTo", {num(0), num(0)}));
    evaluate(a, call(clip, "lineTo", {num(size), num(0)}));
    evaluate(a, call(clip, "lineTo", {num(size), num(size)}));
    evaluate(a, call(clip, "lineTo", {num(0), num(size)}));
    evaluate(a, call(clip, "endFill"));
}

TEST(MovieClipDrag, TheClipFollowsThePointerWithinItsLimitsUntilStopped) {
    DrawnMovie movie([](Actions& a) {
        assign(a, "pad", call(var("_root"), "createEmptyMovieClip", {str("pad"), num(1)}));
        drawSquare(a, var("pad"), 40);
        assign(a, "d", call(var("_root"), "createEmptyMovieClip", {str("d"), num(2)}));
        drawSquare(a, var("d"), 10);
        setMember(a, var("d"), "_x", num(100));
        setMember(a, var("d"), "_y", num(100));
        Actions report;
        trace(report,
              binary(binary(binary(get(var("d"), "_x"), action::Add2, str(",")), action::Add2,
                            get(var("d"), "_y")),
                     action::Add2, binary(str(" "), action::Add2, get(var("d"), "_droptarget"))));
        assign(a, "listener", object({}));
        setMember(a, var("listener"), "onMouseMove",
                  [report](Actions& x) { x.defineFunction("", {}, report); });
        Actions stop;
        evaluate(stop, call(var("d"), "stopDrag"));
        setMember(a, var("listener"), "onMouseDown",
                  [stop](Actions& x) { x.defineFunction("", {}, stop); });
        evaluate(a, call(var("Mouse"), "addListener", {var("listener")}));
        // The pointer is at (0, 0): the clip keeps its offset of (100, 100).
        evaluate(a,
                 call(var("d"), "startDrag", {boolean(false), num(0), num(0), num(120), num(120)}));
    });
    movie.player.mouseMove(10, 5); // over the pad
    movie.player.mouseMove(50, 50);
    movie.player.mouseDown(); // stops the drag
    movie.player.mouseMove(0, 0);
    EXPECT_EQ(movie.lines, (std::vector<std::string>{"110,105 /pad", "120,120 ", "120,120 "}));
}

} // namespace
} // namespace swf::test
