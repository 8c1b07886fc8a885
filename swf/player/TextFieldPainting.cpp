// How StageRenderer draws a text field: its box (background and border),
// then its glyphs and underlines, clipped to the box.
#include "swf/player/BoxShape.h"
#include "swf/player/StageRenderer.h"
#include "swf/player/TextFieldCaret.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace swf {

namespace {

// The hairline border sits half a pixel inside the box, so it covers whole
// pixels along the box's edges.
constexpr Twips kBorderInset = kTwipsPerPixel / 2;

Shape borderBox(const Rect& r, Rgba color) {
    Shape shape;
    shape.bounds = shape.edgeBounds = r;
    LineStyle line;
    line.width = 0; // a hairline, whatever the scale
    line.color = color;
    line.startCap = line.endCap = CapStyle::Square;
    line.join = JoinStyle::Miter;
    shape.lines.push_back(line);
    const Rect inner{r.xMin + kBorderInset, r.xMax - kBorderInset, r.yMin + kBorderInset,
                     r.yMax - kBorderInset};
    addBoxEdges(shape, inner, 0, 1);
    return shape;
}

// The box on the device when the field is neither turned nor skewed: whole
// pixels, as the reference draws a field's frame, crisp at any scale. The
// frame's right and bottom lines lie on the pixels at the box's far edges.
struct DeviceBox {
    Twips x0, x1, y0, y1; // pixel edges, in twips of the device
};

// Whole pixels the way the reference converts them: halves go to the even
// neighbour (the processor's default rounding). Boxes far off the device
// are held where their twips and sizes still fit.
Twips wholePixels(double pixels) {
    constexpr double kFarthest = 1 << 24;
    if (std::isnan(pixels))
        return 0;
    return static_cast<Twips>(std::nearbyint(std::clamp(pixels, -kFarthest, kFarthest)));
}

// The far edge follows from the rounded near edge and the rounded size, so
// a box keeps its size in whole pixels wherever it stands.
std::pair<Twips, Twips> snappedSpan(double a, double b) {
    const Twips near = wholePixels(std::min(a, b));
    const Twips size = wholePixels(std::abs(b - a));
    return {near * kTwipsPerPixel, (near + size) * kTwipsPerPixel};
}

std::optional<DeviceBox> snappedBox(const Rect& r, const Matrix& toDevice) {
    if (toDevice.b != 0.0 || toDevice.c != 0.0)
        return std::nullopt;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    toDevice.apply(r.xMin, r.yMin, x0, y0);
    toDevice.apply(r.xMax, r.yMax, x1, y1);
    const auto [left, right] = snappedSpan(x0, x1);
    const auto [top, bottom] = snappedSpan(y0, y1);
    return DeviceBox{left, right, top, bottom};
}

// The frame as four one-pixel bars, in device twips, covering no pixel
// twice; like the reference, it leaves out the bottom-right corner pixel.
Shape frameBars(const DeviceBox& b, Rgba color) {
    constexpr Twips px = kTwipsPerPixel;
    const Rect bars[] = {{b.x0, b.x1 + px, b.y0, b.y0 + px},
                         {b.x0, b.x1, b.y1, b.y1 + px},
                         {b.x0, b.x0 + px, b.y0 + px, b.y1},
                         {b.x1, b.x1 + px, b.y0 + px, b.y1}};
    Shape shape = filledBox(bars[0], color);
    for (std::size_t i = 1; i < std::size(bars); ++i)
        if (bars[i].xMin < bars[i].xMax && bars[i].yMin < bars[i].yMax)
            for (const Edge& edge : filledBox(bars[i], color).edges)
                shape.edges.push_back(edge);
    shape.bounds = shape.edgeBounds = Rect{b.x0, b.x1 + px, b.y0, b.y1 + px};
    return shape;
}

// How much of the frame's bottom-right pixel an antialiased frame covers.
constexpr double kClosingCornerCoverage = 160.0 / 255.0;

Shape closingCorner(const DeviceBox& b, Rgba color) {
    color.a = static_cast<std::uint8_t>(std::lround(color.a * kClosingCornerCoverage));
    return filledBox(Rect{b.x1, b.x1 + kTwipsPerPixel, b.y1, b.y1 + kTwipsPerPixel}, color);
}

// Device fonts draw upright only. A field without embedded fonts that is
// turned, skewed or flipped shows nothing at all, unless the turn is so
// slight that no corner of its box moves by half a pixel: then it draws
// upright.
std::optional<Matrix> deviceTextMatrix(const Rect& box, const Matrix& toDevice) {
    if (toDevice.a <= 0.0 || toDevice.d <= 0.0)
        return std::nullopt;
    constexpr double kHalfPixel = 0.5;
    // How far the turn moves the far corners across, in device pixels.
    const double drift = std::max(std::abs(toDevice.b) * (box.xMax - box.xMin),
                                  std::abs(toDevice.c) * (box.yMax - box.yMin));
    if (drift >= kHalfPixel)
        return std::nullopt;
    Matrix upright = toDevice;
    upright.b = upright.c = 0.0;
    return upright;
}

// The caret takes the colour of the text typed next.
Rgba caretColor(const TextField& field) {
    return field.content().empty() ? field.newTextStyle().color
                                   : field.content().styleAt(field.content().size() - 1).color;
}

// Where the text moves when the field is scrolled, in whole twips.
Point scrollOffset(const TextField& field) {
    const TextField::ScrollShift shift = field.scrollShift();
    return Point{static_cast<Twips>(shift.x), static_cast<Twips>(shift.y)};
}

// Selected text shows white on black.
constexpr Rgba kSelectionBackground{0, 0, 0, 255};
constexpr Rgba kSelectedText{255, 255, 255, 255};

// The characters shown as selected: those of a focused field's selection.
struct Selected {
    std::size_t first = 0;
    std::size_t last = 0;
    bool holds(std::size_t index) const { return index >= first && index < last; }
};

std::vector<render::PlacedGlyph> placeGlyphs(const TextField& field, const Matrix& toDevice,
                                             Selected selected = {}) {
    const Rect box = field.bounds();
    const Point scroll = scrollOffset(field);
    std::vector<render::PlacedGlyph> placed;
    for (const text::LaidGlyph& g : field.layout().glyphs) {
        const Shape* outline = g.face->outline(g.glyph);
        if (!outline || outline->edges.empty() || g.face->unitsPerEm() <= 0.0)
            continue;
        const double scale = g.size / g.face->unitsPerEm();
        const Matrix em{
            scale, 0.0, 0.0, scale, box.xMin + g.x - scroll.x, box.yMin + g.baseline - scroll.y};
        placed.push_back(
            {outline, toDevice * em, selected.holds(g.index) ? kSelectedText : g.color});
    }
    return placed;
}

// Where a line's characters [from, to) lie across it, in field twips.
std::pair<double, double> lineSpan(const TextField& field, const text::LaidLine& line,
                                   std::size_t from, std::size_t to) {
    const text::TextLayout& laid = field.layout();
    const std::size_t end = field.lineEnd(line);
    const double lineRight = line.left + line.width;
    const double x0 = from < end ? laid.charLeft[from] : lineRight;
    const double x1 = to < end ? laid.charLeft[to] : lineRight;
    return {x0, x1};
}

// The black boxes behind the selected characters, one per line they touch.
std::vector<Rect> selectionBoxes(const TextField& field, Selected selected) {
    std::vector<Rect> boxes;
    const Rect box = field.bounds();
    const Point scroll = scrollOffset(field);
    for (const text::LaidLine& line : field.layout().lines) {
        const std::size_t from = std::max(selected.first, line.first);
        const std::size_t to = std::min(selected.last, line.end);
        if (from >= to)
            continue;
        const auto [x0, x1] = lineSpan(field, line, from, to);
        const double top = box.yMin + line.top - scroll.y;
        boxes.push_back(Rect{static_cast<Twips>(box.xMin + x0 - scroll.x),
                             static_cast<Twips>(box.xMin + x1 - scroll.x), static_cast<Twips>(top),
                             static_cast<Twips>(top + line.ascent + line.descent)});
    }
    return boxes;
}

std::vector<Shape> underlineShapes(const TextField& field) {
    const Rect box = field.bounds();
    const Point scroll = scrollOffset(field);
    std::vector<Shape> shapes;
    for (const text::Underline& u : field.layout().underlines) {
        const auto x0 = static_cast<Twips>(box.xMin + u.x0 - scroll.x);
        const auto x1 = static_cast<Twips>(box.xMin + u.x1 - scroll.x);
        const auto y = static_cast<Twips>(box.yMin + u.y - scroll.y);
        shapes.push_back(filledBox(Rect{x0, x1, y, y + kTwipsPerPixel}, u.color));
    }
    return shapes;
}

} // namespace

void StageRenderer::drawFieldBox(const Frame& frame, const Rect& box,
                                 const TextFieldSettings& settings, const Matrix& toDevice,
                                 const ColorTransform& color, const render::Mask* clip) {
    const std::optional<DeviceBox> snapped = snappedBox(box, toDevice);
    if (!snapped) {
        if (settings.background)
            renderer_.drawShape(frame.target, filledBox(box, settings.backgroundColor), toDevice,
                                color, clip);
        if (settings.border)
            renderer_.drawShape(frame.target, borderBox(box, settings.borderColor), toDevice, color,
                                clip);
        return;
    }
    const Matrix deviceTwips = Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    if (settings.background)
        renderer_.drawShape(frame.target,
                            filledBox(Rect{snapped->x0, snapped->x1, snapped->y0, snapped->y1},
                                      settings.backgroundColor),
                            deviceTwips, color, clip);
    if (settings.border) {
        renderer_.drawShape(frame.target, frameBars(*snapped, settings.borderColor), deviceTwips,
                            color, clip);
        // Fields drawn with embedded outlines go through the reference's
        // antialiased path, which covers the closing corner in part.
        if (settings.embedFonts)
            renderer_.drawShape(frame.target, closingCorner(*snapped, settings.borderColor),
                                deviceTwips, color, clip);
    }
}

void StageRenderer::drawTextField(const Frame& frame, const TextField& field,
                                  const Matrix& transform, const ColorTransform& color,
                                  const render::Mask* clip) {
    const Rect box = field.bounds();
    const TextFieldSettings& settings = field.settings();
    const std::optional<Matrix> shown =
        settings.embedFonts ? std::optional<Matrix>(transform) : deviceTextMatrix(box, transform);
    if (!shown)
        return;
    const Matrix& toDevice = *shown;
    drawFieldBox(frame, box, settings, toDevice, color, clip);
    Selected selected;
    std::optional<Rect> caret;
    if (&field == focusedField_) {
        selected = {field.selection().first(), field.selection().last()};
        caret = caretBox(field, toDevice);
    }
    const auto glyphs = placeGlyphs(field, toDevice, selected);
    const auto underlines = underlineShapes(field);
    if (glyphs.empty() && underlines.empty() && !caret)
        return;
    // Text never shows outside the field's box, nor in its side gutters.
    Rect textArea = box;
    textArea.xMin += static_cast<Twips>(text::kGutter);
    textArea.xMax -= static_cast<Twips>(text::kGutter);
    auto inside = takeMask(frame.target.width, frame.target.height, frame.target.drawArea);
    renderer_.addShapeToMask(*inside, filledBox(textArea, Rgba{}), toDevice);
    if (clip)
        inside->intersect(*clip);
    for (const Rect& highlight : selectionBoxes(field, selected))
        renderer_.drawShape(frame.target, filledBox(highlight, kSelectionBackground), toDevice,
                            color, inside.get());
    renderer_.drawGlyphs(frame.target, glyphs, color, inside.get());
    for (const Shape& line : underlines)
        renderer_.drawShape(frame.target, line, toDevice, color, inside.get());
    // The caret may stand in the gutter.
    if (caret)
        renderer_.drawShape(frame.target, filledBox(*caret, caretColor(field)),
                            Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel), color, clip);
    spareMasks_.push_back(std::move(inside));
}

void StageRenderer::addTextFieldToMask(render::Mask& mask, const TextField& field,
                                       const Matrix& toDevice) {
    // A field masks with the outlines of its glyphs, wherever they run, not
    // with its box.
    for (const render::PlacedGlyph& glyph : placeGlyphs(field, toDevice))
        renderer_.addShapeToMask(mask, *glyph.outline, glyph.toDevice);
}

} // namespace swf
