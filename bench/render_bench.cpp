// Rasterizer and renderer speed on synthetic 1920 x 1080 scenes: a full-screen
// background, solid and translucent discs, two-fill stars, gradient ellipses
// and stroked paths. "typical" paints about 1.5 screens of pixels with a few
// dozen shapes; "dense" about 3.5 screens with 300 shapes and 360 long stroke
// segments. Reports ms per frame; the median is the figure to quote.
// BM_PaintFill paints one gradient or bitmap fill over the whole screen, the
// per-pixel cost of a paint and its compositing alone.

#include "swf/format/Bitmap.h"
#include "swf/format/Shape.h"
#include "swf/render/BitmapPaint.h"
#include "swf/render/Compositor.h"
#include "swf/render/GradientPaint.h"
#include "swf/render/Rasterizer.h"
#include "swf/render/Renderer.h"
#include "swf/render/ShapeGeometry.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace swf;
using namespace swf::render;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kTwips = 20.0;

// Translucent alphas run from 96 to 223 (96 + 255 / 2). An opaque colour takes three numbers from
// the generator and a translucent one four, so changing the flag shifts everything drawn later.
Rgba randomColor(std::mt19937& rng, bool translucent) {
    std::uniform_int_distribution<int> byte(0, 255);
    return Rgba{static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                static_cast<std::uint8_t>(byte(rng)),
                static_cast<std::uint8_t>(translucent ? 96 + byte(rng) / 2 : 255)};
}

Point twips(double x, double y) {
    return Point{static_cast<Twips>(x * kTwips), static_cast<Twips>(y * kTwips)};
}

void addLine(Shape& s, Point from, Point to, std::uint32_t fill0, std::uint32_t fill1,
             std::uint32_t line) {
    Edge e;
    e.from = from;
    e.to = to;
    e.fill0 = fill0;
    e.fill1 = fill1;
    e.line = line;
    s.edges.push_back(e);
}

// An ellipse from eight quadratic arcs.
void addEllipse(Shape& s, double cx, double cy, double rx, double ry, std::uint32_t fill,
                std::uint32_t line) {
    // The tangents at both ends of a 45 degree arc meet on its middle angle, at 1 / cos(22.5
    // degrees), about 1.082 times the radius. Placing the control point there makes neighbouring
    // arcs join without a corner.
    const double controlScale = 1.0 / std::cos(std::numbers::pi / 8.0);
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * std::numbers::pi / 4.0;
        const double a1 = (i + 1) * std::numbers::pi / 4.0;
        const double am = (a0 + a1) / 2.0;
        Edge e;
        e.curved = true;
        e.from = twips(cx + rx * std::cos(a0), cy + ry * std::sin(a0));
        e.control =
            twips(cx + rx * controlScale * std::cos(am), cy + ry * controlScale * std::sin(am));
        e.to = twips(cx + rx * std::cos(a1), cy + ry * std::sin(a1));
        e.fill0 = fill;
        e.line = line;
        s.edges.push_back(e);
    }
}

FillStyle solid(Rgba c) {
    FillStyle f;
    f.color = c;
    return f;
}

// How many shapes of each kind a scene holds, on top of its one background, and how many segments
// each stroked path has.
struct SceneSize {
    int discs;
    int stars;
    int gradients;
    int paths;
    int pathSegments;
};

// With the background this makes 69 shapes and 12 * 4 = 48 stroke segments.
constexpr SceneSize kTypical{40, 10, 6, 12, 4};
// With the background this makes 291 shapes and 60 * 6 = 360 stroke segments.
constexpr SceneSize kDense{150, 50, 30, 60, 6};

// The fixed seed gives one build the same scene on each run, so its timings can be compared. All
// loops share one generator: an extra draw in an early loop changes all the shapes after it.
std::vector<Shape> buildScene(const SceneSize& size) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> x(0.0, kWidth);
    std::uniform_real_distribution<double> y(0.0, kHeight);
    std::uniform_real_distribution<double> radius(15.0, 140.0);
    std::vector<Shape> scene;

    Shape background;
    background.fills.push_back(solid(Rgba{30, 40, 60, 255}));
    const Point corners[] = {twips(0, 0), twips(kWidth, 0), twips(kWidth, kHeight),
                             twips(0, kHeight)};
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline, as the edge from corner 3 returns to corner (3 + 1) % 4 =
        // 0.
        addLine(background, corners[i], corners[(i + 1) % 4], 1, 0, 0);
    }
    // The shapes are drawn in list order, so the background has to come first or it would cover
    // the rest.
    scene.push_back(background);

    for (int i = 0; i < size.discs; ++i) {
        Shape disc;
        // One disc in three is translucent, starting with the first: 14 of the typical scene's 40.
        disc.fills.push_back(solid(randomColor(rng, i % 3 == 0)));
        const double r = radius(rng);
        addEllipse(disc, x(rng), y(rng), r, r * 0.8, 1, 0);
        scene.push_back(disc);
    }
    for (int i = 0; i < size.stars; ++i) {
        // A star of twelve wedges alternating two fills that share every spoke.
        Shape star;
        star.fills.push_back(solid(randomColor(rng, false)));
        star.fills.push_back(solid(randomColor(rng, false)));
        const double cx = x(rng);
        const double cy = y(rng);
        const double r = radius(rng);
        const Point centre = twips(cx, cy);
        for (int k = 0; k < 12; ++k) {
            const double a0 = k * std::numbers::pi / 6.0;
            const double a1 = (k + 1) * std::numbers::pi / 6.0;
            const Point p0 = twips(cx + r * std::cos(a0), cy + r * std::sin(a0));
            const Point p1 = twips(cx + r * std::cos(a1), cy + r * std::sin(a1));
            // Wedge k lies left of its spoke and of its arc; wedge k - 1 right of the spoke.
            const std::uint32_t wedge = 1 + k % 2;
            // Adding 11 steps back one wedge round the circle of twelve without going negative:
            // for k = 0 it gives fill 2, the fill of wedge 11.
            const std::uint32_t previousWedge = 1 + (k + 11) % 2;
            // A spoke is stored once with a fill on either side, while the outer edge below has a
            // fill on one side only.
            addLine(star, centre, p0, wedge, previousWedge, 0);
            addLine(star, p0, p1, wedge, 0, 0);
        }
        scene.push_back(star);
    }
    for (int i = 0; i < size.gradients; ++i) {
        Shape blob;
        FillStyle g;
        g.kind = i % 2 == 0 ? FillKind::LinearGradient : FillKind::RadialGradient;
        const double cx = x(rng);
        const double cy = y(rng);
        const double r = radius(rng);
        // Gradient space runs from -16384 to 16384, so this scale puts its end at the ellipse's
        // horizontal radius. For r = 100 the factor is 2000 / 16384, and 16384 maps to 2000 twips,
        // or 100 pixels.
        g.gradient.matrix =
            Matrix{r * kTwips / 16384.0, 0.0, 0.0, r * kTwips / 16384.0, cx * kTwips, cy * kTwips};
        // The middle stop is translucent, so these shapes blend with what lies under them.
        g.gradient.stops = {{0, randomColor(rng, false)},
                            {128, randomColor(rng, true)},
                            {255, randomColor(rng, false)}};
        blob.fills.push_back(g);
        addEllipse(blob, cx, cy, r, r * 0.7, 1, 0);
        scene.push_back(blob);
    }
    for (int i = 0; i < size.paths; ++i) {
        Shape path;
        LineStyle line;
        // Widths cycle through 1 to 6 pixels: path 7 gets 1 + 7 % 6 = 2 pixels, or 40 twips.
        line.width = static_cast<Twips>(kTwips * (1 + i % 6));
        line.color = randomColor(rng, false);
        path.lines.push_back(line);
        Point previous = twips(x(rng), y(rng));
        for (int k = 0; k < size.pathSegments; ++k) {
            const Point next = twips(x(rng), y(rng));
            addLine(path, previous, next, 0, 0, 1);
            // Each segment starts where the last one ended, which makes the path one connected
            // line with joins instead of loose strokes.
            previous = next;
        }
        scene.push_back(path);
    }
    return scene;
}

// The first call builds both scenes, whichever is asked for; the frame and sampling benchmarks
// then share them. The first benchmark argument selects the scene.
const std::vector<Shape>& scene(const benchmark::State& state) {
    static const std::vector<Shape> typical = buildScene(kTypical);
    static const std::vector<Shape> dense = buildScene(kDense);
    return state.range(0) == 0 ? typical : dense;
}

const Matrix kToDevice = Matrix::scale(1.0 / kTwips, 1.0 / kTwips);

Antialias qualityArg(const benchmark::State& state) {
    return state.range(1) == 0 ? Antialias::Low : Antialias::High;
}

// The whole frame: sampling, paints and compositing.
void BM_RenderFrame(benchmark::State& state) {
    Renderer renderer;
    renderer.setQuality(qualityArg(state));
    Surface surface(kWidth, kHeight);
    for (auto _ : state) {
        // The surface needs no clearing between frames, because the opaque background shape covers
        // all of it first.
        for (const auto& shape : scene(state)) {
            renderer.drawShape(surface, shape, kToDevice, ColorTransform{});
        }
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}

// Takes the compositor's place at the end of a sweep. The running count gives the sweep a result
// that the compiler cannot discard; it is not reset between iterations.
class CountingSink final : public CoverageSink {
  public:
    void row(int, std::span<const CoverageSpan> spans) override { count += spans.size(); }
    std::size_t count = 0;
};

// Sampling alone: the fills of the scene swept into spans that nobody paints.
void BM_SampleFills(benchmark::State& state) {
    Rasterizer rasterizer;
    CountingSink sink;
    for (auto _ : state) {
        for (const auto& shape : scene(state)) {
            // Each shape gets its own reset and sweep. Under the even-odd rule, overlapping shapes
            // swept together would cut holes in each other.
            rasterizer.reset(kWidth, kHeight, qualityArg(state));
            addFillEdges(shape.edges, kToDevice, 0.05, rasterizer);
            rasterizer.sweep(FillRule::EvenOdd, sink);
        }
        benchmark::DoNotOptimize(sink.count);
    }
}

// A 64 x 64 opaque tile of smooth colour waves.
Bitmap waveTile() {
    Bitmap tile;
    tile.width = tile.height = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The largest values are 63 * 4 = 252 and 126 * 2 = 252, so no channel overflows its
            // byte.
            tile.pixels.push_back(packPixel(255, static_cast<std::uint8_t>(x * 4),
                                            static_cast<std::uint8_t>(y * 4),
                                            static_cast<std::uint8_t>((x + y) * 2)));
        }
    }
    return tile;
}

// Only the middle stop's alpha varies: 255 keeps the whole ramp opaque, and 128 makes it fade
// towards the middle.
GradientRamp benchRamp(std::uint8_t middleAlpha) {
    const std::vector<GradientStop> stops = {{0, Rgba{255, 0, 0, 255}},
                                             {128, Rgba{0, 200, 90, middleAlpha}},
                                             {255, Rgba{20, 40, 255, 255}}};
    return GradientRamp::build(stops, Interpolation::Normal, ColorTransform{});
}

// Device to gradient space: a gradient 700 pixels across centred on screen,
// turned by `degrees`.
Matrix gradientAt(double degrees) {
    const double turn = degrees * std::numbers::pi / 180.0;
    // This is gradient units per pixel, about 46.8, so a point 350 pixels from the centre lands on
    // 16384, the end of the ramp.
    const double scale = 2.0 * 16384.0 / 700.0;
    const double cosine = std::cos(turn) * scale;
    const double sine = std::sin(turn) * scale;
    // The last two values cancel the turned and scaled screen centre, so (960, 540) maps to (0, 0)
    // at any angle.
    return Matrix{cosine,
                  -sine,
                  sine,
                  cosine,
                  -cosine * kWidth / 2 - sine * kHeight / 2,
                  sine * kWidth / 2 - cosine * kHeight / 2};
}

// Device to bitmap: the tile magnified 2.25 times, turned by `degrees`.
Matrix bitmapAt(double degrees) {
    const double turn = degrees * std::numbers::pi / 180.0;
    // The matrix runs from device to bitmap, so magnifying takes the inverse: one pixel moves
    // 0.444 texels, and the 64-texel tile spans 144 pixels.
    const double scale = 1.0 / 2.25;
    return Matrix{std::cos(turn) * scale,
                  -std::sin(turn) * scale,
                  std::sin(turn) * scale,
                  std::cos(turn) * scale,
                  7.3,
                  3.1};
}

// The maker is a plain function pointer, which a lambda without captures converts to, so a paint
// is built only when its case runs.
struct PaintCase {
    const char* name;
    std::unique_ptr<Paint> (*make)();
};

// The static tile outlives the paints made from it, whether or not they keep a reference.
const Bitmap& tile() {
    static const Bitmap bitmap = waveTile();
    return bitmap;
}

// The benchmark argument is an index into this table. A new entry is registered by itself, but one
// put in the middle renumbers those after it.
const PaintCase kPaintCases[] = {
    {"linear pad opaque",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<GradientPaint>(benchRamp(255), GradientGeometry::Linear,
                                                SpreadMode::Pad, 0.0, gradientAt(0));
     }},
    {"linear repeat turned",
     []() -> std::unique_ptr<Paint> {
         // Turned by 30 degrees, the gradient position also shifts from row to row; at 0 degrees a
         // linear gradient is the same in each row. The 700-pixel gradient repeats beyond its ends
         // to fill the screen.
         return std::make_unique<GradientPaint>(benchRamp(255), GradientGeometry::Linear,
                                                SpreadMode::Repeat, 0.0, gradientAt(30));
     }},
    {"radial pad translucent",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<GradientPaint>(benchRamp(128), GradientGeometry::Radial,
                                                SpreadMode::Pad, 0.0, gradientAt(0));
     }},
    {"radial reflect",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<GradientPaint>(benchRamp(255), GradientGeometry::Radial,
                                                SpreadMode::Reflect, 0.0, gradientAt(10));
     }},
    {"focal pad",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<GradientPaint>(benchRamp(255), GradientGeometry::Focal,
                                                SpreadMode::Pad, 0.6, gradientAt(0));
     }},
    {"bitmap nearest repeat",
     []() -> std::unique_ptr<Paint> {
         // The two flags are repeat and then smoothing, as the cases below show by switching them
         // in turn.
         return std::make_unique<BitmapPaint>(tile(), bitmapAt(0), true, false, ColorTransform{});
     }},
    {"bitmap smoothed repeat",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<BitmapPaint>(tile(), bitmapAt(0), true, true, ColorTransform{});
     }},
    {"bitmap smoothed repeat turned",
     []() -> std::unique_ptr<Paint> {
         return std::make_unique<BitmapPaint>(tile(), bitmapAt(20), true, true, ColorTransform{});
     }},
    {"bitmap nearest clamp turned",
     []() -> std::unique_ptr<Paint> {
         // Without repeat, the tile covers only about 144 by 144 pixels, so nearly the whole
         // screen samples beyond its edge.
         return std::make_unique<BitmapPaint>(tile(), bitmapAt(20), false, false, ColorTransform{});
     }},
    {"bitmap smoothed tinted",
     []() -> std::unique_ptr<Paint> {
         // A multiplier of 256 stands for one, so two channels pass unchanged and the two at 160
         // are scaled to 0.625.
         return std::make_unique<BitmapPaint>(tile(), bitmapAt(0), true, true,
                                              ColorTransform{256, 160, 160, 256, 0, 0, 0, 0});
     }},
};

void BM_PaintFill(benchmark::State& state) {
    const PaintCase& paintCase = kPaintCases[state.range(0)];
    const std::unique_ptr<Paint> paint = paintCase.make();
    // Spans refer to paints by fill number and 0 means no fill, so the paint sits at index 1, the
    // number the span below carries.
    const Paint* const paints[] = {nullptr, paint.get()};
    Surface surface(kWidth, kHeight, 0xff204060u);
    Compositor compositor;
    // One fully covered span as wide as the screen serves each row, so a frame is 1920 * 1080 =
    // 2,073,600 painted pixels with no edges to sample.
    const CoverageSpan span{0, kWidth, 1, kFullCover};
    for (auto _ : state) {
        compositor.begin(surface, paints);
        for (int y = 0; y < kHeight; ++y) {
            compositor.row(y, std::span(&span, 1));
        }
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.SetLabel(paintCase.name);
}

} // namespace

// DenseRange includes its upper end, hence the - 1: the ten cases run as 0 to 9.
BENCHMARK(BM_PaintFill)
    ->DenseRange(0, std::size(kPaintCases) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The product gives four runs. The order of the arguments must stay scene, then quality, because
// scene() reads the first and qualityArg() the second.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"dense", "high"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// The same arguments as the frame benchmark let its figures be set against the sampling cost of
// the same scene and quality.
BENCHMARK(BM_SampleFills)
    ->ArgNames({"dense", "high"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
