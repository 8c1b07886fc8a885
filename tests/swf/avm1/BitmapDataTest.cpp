// flash.display.BitmapData: pixels kept premultiplied (so colours lose what
// premultiplying rounds away), rectangles clipped to the bitmap whatever a
// script gives, unusable bitmaps answering -1, and attachBitmap showing a
// bitmap on the stage as it is when the frame is drawn.

#include "DrawnMovie.h"
#include "swf/avm1/Vm.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace swf;
using namespace swf::avm1;

namespace {

// Reaches the bitmap and geometry classes the way a script does, by name from the global object,
// so the tests cover argument conversion as well as the pixel work. Each instance has its own Vm,
// and objects made through one must be used with that same one.
class Bitmaps {
  public:
    Vm vm{8};

    Value geomClass(const char* name) {
        return vm.global()->get("flash").object()->get("geom").object()->get(name);
    }
    // The arguments are handed over unchecked and uncounted: an empty vector constructs a bitmap
    // with no arguments at all, which the invalid size cases rely on.
    Object* make(std::vector<Value> args) {
        Object* display = vm.global()->get("flash").object()->get("display").object();
        return vm.construct(display->get("BitmapData"), args).object();
    }
    Object* rect(double x, double y, double w, double h) {
        const std::vector<Value> args{x, y, w, h};
        return vm.construct(geomClass("Rectangle"), args).object();
    }
    Object* point(double x, double y) {
        const std::vector<Value> args{x, y};
        return vm.construct(geomClass("Point"), args).object();
    }
    Value call(Object* target, const char* method, std::vector<Value> args = {}) {
        return vm.callMethod(target, method, args);
    }
    // Gives the raw script number, which is signed; compare it with `signedWord`, not with the
    // unsigned colour. A 0 can mean a clear pixel or a position outside the bitmap.
    double pixel32(Object* bitmap, int x, int y) {
        return vm.toNumber(call(bitmap, "getPixel32", {x, y}));
    }
    double number(Object* target, const char* name) { return vm.toNumber(target->get(name)); }
};

// A colour word as a script passes it.
Value word(std::uint32_t argb) {
    // Goes through double so that words with the top bit set stay positive: 0xFF000000 is passed
    // as 4278190080.
    return Value(static_cast<double>(argb));
}

// Straight ARGB words as getPixel32 answers them (signed).
double signedWord(std::uint32_t argb) {
    // The cast to a signed 32-bit integer turns 0xFF000000 into -16777216, the form in which an
    // opaque black pixel is read.
    return static_cast<double>(static_cast<std::int32_t>(argb));
}

} // namespace

TEST(BitmapData, ColoursRoundTripThroughPremultipliedPixels) {
    struct Case {
        std::uint32_t written;
        std::uint32_t read;
    };
    // Each channel is stored as channel * alpha / 255, rounded, and scaled back on reading. For
    // 0x0A123456 alpha is 10: 0x12 is stored as 1 and read as 0x1A, 0x34 as 2 and read as 0x33,
    // 0x56 as 3 and read as 0x4D. In the last row, red 1 at alpha 127 comes to just under a half
    // and is lost.
    const Case cases[] = {
        {0xFFFF8040, 0xFFFF8040}, // opaque: nothing lost
        {0x00FF8040, 0x00000000}, // fully transparent: the colour is gone
        {0x80FF8040, 0x80FF8040}, // half alpha keeps these exactly
        {0x01FF8040, 0x01FFFF00}, // alpha 1: each channel is 0 or 255
        {0x0A123456, 0x0A1A334D}, // low alpha: channels move to the nearest step
        {0x7F010203, 0x7F000202},
    };
    for (const Case& c : cases) {
        Bitmaps b;
        Object* bitmap = b.make({4, 4, true, 0});
        b.call(bitmap, "setPixel32", {1, 2, static_cast<double>(c.written)});
        EXPECT_EQ(b.pixel32(bitmap, 1, 2), signedWord(c.read)) << std::hex << c.written;
    }
}

TEST(BitmapData, OpaqueBitmapsIgnoreAlphaAndSetPixelKeepsIt) {
    Bitmaps b;
    // The third argument, false, makes the bitmap opaque, so the fill's alpha 0x11 is replaced
    // with 0xFF, and so is the zero alpha written below.
    Object* opaque = b.make({2, 2, false, 0x11223344});
    EXPECT_EQ(b.pixel32(opaque, 0, 0), signedWord(0xFF223344));
    b.call(opaque, "setPixel32", {1, 1, 0x00ABCDEF});
    EXPECT_EQ(b.pixel32(opaque, 1, 1), signedWord(0xFFABCDEF));

    Object* clear = b.make({2, 2, true, word(0x80000000)});
    // `setPixel` takes a colour without alpha and keeps the pixel's 0x80. At that alpha 0xFF and
    // 0x00 survive premultiplying, so the colour can be compared exactly.
    b.call(clear, "setPixel", {0, 0, 0xFF00FF});
    EXPECT_EQ(b.pixel32(clear, 0, 0), signedWord(0x80FF00FF));
    EXPECT_EQ(b.vm.toNumber(b.call(clear, "getPixel", {0, 0})), 0xFF00FF);
    // Outside the bitmap: 0, and writes go nowhere.
    b.call(clear, "setPixel32", {-1, 5, word(0xFFFFFFFF)});
    EXPECT_EQ(b.pixel32(clear, -1, 5), 0);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
    Bitmaps b;
    Object* bitmap = b.make({4, 3, true, word(0xFF000000)});
    // The rectangle spans x from -2 to 2 and y from 1 to 101; clipped to 4 by 3 pixels that leaves
    // columns 0 and 1 of rows 1 and 2.
    b.call(bitmap, "fillRect", {b.rect(-2, 1, 4, 100), word(0xFFFF0000)});
    const std::uint32_t red = 0xFFFF0000;
    const std::uint32_t black = 0xFF000000;
    const std::uint32_t expected[3][4] = {
        {black, black, black, black}, {red, red, black, black}, {red, red, black, black}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.pixel32(bitmap, x, y), signedWord(expected[y][x])) << x << "," << y;
    // Huge and negative rectangles neither crash nor reach outside.
    const double huge = std::numeric_limits<double>::max();
    // Starting at -huge with size huge, this one ends exactly at 0 and covers no pixel of the
    // bitmap.
    b.call(bitmap, "fillRect", {b.rect(-huge, -huge, huge, huge), word(0xFF0000FF)});
    b.call(bitmap, "fillRect", {b.rect(2, 2, -5, -5), word(0xFF00FF00)});
    // The position becomes 0,0 and the size stays 1 by 1, so just the top left pixel turns white.
    b.call(bitmap, "fillRect", {b.rect(NAN, NAN, 1, 1), word(0xFFFFFFFF)});
    EXPECT_EQ(b.pixel32(bitmap, 0, 0), signedWord(0xFFFFFFFF)); // NaN counts as 0
    EXPECT_EQ(b.pixel32(bitmap, 3, 2), signedWord(black));
}

TEST(BitmapData, CopyPixelsTakesOnlyWhatBothBitmapsHold) {
    Bitmaps b;
    Object* source = b.make({3, 3, true, word(0xFF00FF00)});
    // A red corner in a green source shows which source pixel lands where.
    b.call(source, "setPixel32", {2, 2, word(0xFFFF0000)});
    Object* target = b.make({4, 4, true, word(0xFF0000FF)});
    // A rectangle reaching past the source's corner, dropped past the
    // target's: only the overlap is copied.
    b.call(target, "copyPixels", {source, b.rect(1, 1, 10, 10), b.point(2, 2)});
    // The source rectangle is cut to the 2 by 2 pixels from (1,1) to (2,2), which exactly fit the
    // target from (2,2) on. The source's red corner therefore lands on (3,3).
    EXPECT_EQ(b.pixel32(target, 2, 2), signedWord(0xFF00FF00));
    EXPECT_EQ(b.pixel32(target, 3, 3), signedWord(0xFFFF0000));
    EXPECT_EQ(b.pixel32(target, 1, 1), signedWord(0xFF0000FF));
    // Entirely outside, or negative in size: nothing changes.
    b.call(target, "copyPixels", {source, b.rect(-10, -10, 5, 5), b.point(0, 0)});
    b.call(target, "copyPixels", {source, b.rect(0, 0, -3, -3), b.point(0, 0)});
    EXPECT_EQ(b.pixel32(target, 0, 0), signedWord(0xFF0000FF));
    // Onto itself, overlapping: it reads the pixels as they were.
    b.call(target, "copyPixels", {target, b.rect(0, 0, 4, 4), b.point(1, 0)});
    // Everything moves one column to the right, so (3,2) takes the green that (2,2) had. Copying
    // left to right without keeping the old pixels would have carried the blue of column 0 along
    // the whole row.
    EXPECT_EQ(b.pixel32(target, 3, 2), signedWord(0xFF00FF00));
    EXPECT_EQ(b.pixel32(target, 1, 1), signedWord(0xFF0000FF));
}

TEST(BitmapData, CopyPixelsBlendsWhenAskedOrWhenTheTargetIsOpaque) {
    Bitmaps b;
    Object* halfRed = b.make({1, 1, true, word(0x80FF0000)});
    Object* clear = b.make({1, 1, true, word(0xFF0000FF)});
    b.call(clear, "copyPixels", {halfRed, b.rect(0, 0, 1, 1), b.point(0, 0)});
    EXPECT_EQ(b.pixel32(clear, 0, 0), signedWord(0x80FF0000)); // replaced
    Object* merged = b.make({1, 1, true, word(0xFF0000FF)});
    // The two undefined values skip the alpha bitmap and its point, to reach the last argument,
    // which asks for blending.
    b.call(merged, "copyPixels",
           {halfRed, b.rect(0, 0, 1, 1), b.point(0, 0), Value(), Value(), true});
    const double blended = b.pixel32(merged, 0, 0);
    // Half red over opaque blue: premultiplied red gives 0x80, blue keeps 255 * (255 - 128) / 255
    // = 0x7F, and alpha adds up to 0xFF.
    EXPECT_EQ(blended, signedWord(0xFF80007F));
    Object* opaque = b.make({1, 1, false, word(0xFF0000FF)});
    b.call(opaque, "copyPixels", {halfRed, b.rect(0, 0, 1, 1), b.point(0, 0)});
    // No blending was asked for here, yet the result equals the blended one, because an opaque
    // target can't take over the source's alpha.
    EXPECT_EQ(b.pixel32(opaque, 0, 0), blended);
}

TEST(BitmapData, InvalidSizesAndDisposedBitmapsAnswerMinusOne) {
    // Zero, negative, above 2880 in either direction, not a number, missing, and far too large for
    // any allocation.
    const std::vector<std::vector<Value>> invalid = {{0, 10},   {10, 0},  {-1, 10}, {2881, 1},
                                                     {1, 2881}, {NAN, 5}, {},       {1e12, 1e12}};
    for (const auto& args : invalid) {
        Bitmaps b;
        Object* bitmap = b.make(args);
        // A bad size still constructs an object; it is asserted because the lines below
        // dereference it.
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(b.number(bitmap, "width"), -1);
        EXPECT_EQ(b.number(bitmap, "height"), -1);
        EXPECT_EQ(b.vm.toNumber(b.call(bitmap, "getPixel32", {0, 0})), -1);
        EXPECT_EQ(b.vm.toNumber(b.call(bitmap, "fillRect", {b.rect(0, 0, 1, 1), 0})), -1);
    }
    Bitmaps b;
    // 2880 is the largest side accepted, next to the refused 2881 above. No third argument is
    // given, so transparency shows its default.
    Object* bitmap = b.make({2880, 1});
    EXPECT_EQ(b.number(bitmap, "width"), 2880);
    EXPECT_EQ(b.vm.toString(bitmap->get("transparent")), "true");
    // The script object outlives its pixels, so properties and methods must all cope with a bitmap
    // that has none.
    b.call(bitmap, "dispose");
    EXPECT_EQ(b.number(bitmap, "width"), -1);
    EXPECT_EQ(b.vm.toNumber(bitmap->get("rectangle")), -1);
    EXPECT_EQ(b.vm.toNumber(b.call(bitmap, "getPixel", {0, 0})), -1);
    EXPECT_EQ(b.vm.toNumber(b.call(bitmap, "clone")), -1);
    // A disposed source copies nothing and is refused.
    Object* target = b.make({1, 1, true, word(0xFF123456)});
    EXPECT_EQ(
        b.vm.toNumber(b.call(target, "copyPixels", {bitmap, b.rect(0, 0, 1, 1), b.point(0, 0)})),
        -1);
    EXPECT_EQ(b.pixel32(target, 0, 0), signedWord(0xFF123456));
}

TEST(BitmapData, FloodFillStopsAtOtherColours) {
    Bitmaps b;
    Object* bitmap = b.make({5, 5, false, word(0xFFFFFFFF)});
    // The black column at x = 2 runs the full height and separates columns 0 and 1 from 3 and 4,
    // leaving no way round.
    b.call(bitmap, "fillRect", {b.rect(2, 0, 1, 5), word(0xFF000000)}); // a wall
    b.call(bitmap, "floodFill", {0, 0, word(0xFFFF0000)});
    EXPECT_EQ(b.pixel32(bitmap, 1, 4), signedWord(0xFFFF0000));
    EXPECT_EQ(b.pixel32(bitmap, 2, 2), signedWord(0xFF000000));
    // This pixel has the same white as the starting point but isn't connected to it, so it must
    // stay.
    EXPECT_EQ(b.pixel32(bitmap, 3, 0), signedWord(0xFFFFFFFF));
}

TEST(BitmapData, NoiseAndPerlinNoiseRepeatFromTheirSeeds) {
    Bitmaps b;
    Object* first = b.make({8, 8});
    Object* second = b.make({8, 8});
    b.call(first, "noise", {42});
    b.call(second, "noise", {42});
    EXPECT_EQ(b.vm.toNumber(b.call(first, "compare", {second})), 0);
    b.call(second, "noise", {43});
    EXPECT_NE(b.vm.toNumber(b.call(first, "compare", {second})), 0);
    // The bitmaps still hold noise from different seeds, 42 and 43, so their being equal
    // afterwards also shows that nothing of the old pixels remains.
    b.call(first, "perlinNoise", {4, 4, 2, 7, false, true});
    b.call(second, "perlinNoise", {4, 4, 2, 7, false, true});
    EXPECT_EQ(b.vm.toNumber(b.call(first, "compare", {second})), 0);
    // Not one flat colour.
    EXPECT_NE(b.pixel32(first, 0, 0), b.pixel32(first, 5, 3));
}

TEST(BitmapData, ThresholdCountsAndPaintsThePixelsThatPass) {
    Bitmaps b;
    Object* bitmap = b.make({4, 1, false, word(0xFF000000)});
    b.call(bitmap, "setPixel", {1, 0, 0x800000});
    b.call(bitmap, "setPixel", {2, 0, 0xFF0000});
    // The mask 0x00FF0000 leaves only red to compare with 0x00800000. The four pixels give 0,
    // 0x800000, 0xFF0000 and 0, so two pass, the first of them by being equal. Source and target
    // are the same bitmap.
    const Value count = b.call(bitmap, "threshold",
                               {bitmap, b.rect(0, 0, 4, 1), b.point(0, 0), ">=", word(0x00800000),
                                word(0xFF00FF00), word(0x00FF0000)});
    EXPECT_EQ(b.vm.toNumber(count), 2);
    EXPECT_EQ(b.pixel32(bitmap, 1, 0), signedWord(0xFF00FF00));
    EXPECT_EQ(b.pixel32(bitmap, 3, 0), signedWord(0xFF000000));
}

TEST(BitmapData, AttachBitmapShowsTheBitmapAsItIsWhenDrawn) {
    using namespace swf::test::expr;
    const test::DrawnMovie movie([](Actions& a) {
        // The variable name goes on the stack first and stays beneath the constructor's arguments,
        // so that `SetVariable` finds it under the new bitmap.
        a.push({"bitmap"});
        detail::pushArguments(a, {num(20), num(10), boolean(false), num(0xFFFF0000)});
        get(var("flash"), "display")(a);
        a.push({"BitmapData"}).op(action::NewMethod).op(action::SetVariable);
        evaluate(a, call(var("this"), "attachBitmap", {var("bitmap"), num(1)}));
        // Changed after attaching: the stage shows the change.
        evaluate(a, call(var("bitmap"), "setPixel", {num(0), num(0), num(0x0000FF)}));
    });
    // The bitmap covers 20 by 10 pixels from the stage's corner: (5,5) is inside, (25,5) lies to
    // its right and (5,15) below it, where white is still seen.
    EXPECT_EQ(movie.at(5, 5), test::kRed);
    EXPECT_EQ(movie.at(0, 0), test::kBlue);
    EXPECT_EQ(movie.at(25, 5), test::kWhite);
    EXPECT_EQ(movie.at(5, 15), test::kWhite);
}
