/*
 * Feeds shapes, strokes and glyphs through one shared rasterizer, either into a compositor that
 * paints a surface or into a writer that fills a mask. A drawing pass builds the paint table,
 * begins the compositor with it, resets the rasterizer to the target, then adds segments and
 * sweeps. The ids given to the rasterizer index that table, so paints must be added in the order
 * the ids are assigned.
 */
#include "swf/render/Renderer.h"

#include "swf/render/PenSpace.h"
#include "swf/render/Stroker.h"

namespace swf::render {

namespace {

// A shape may list line styles that none of its edges use; the whole stroke pass can then be
// skipped.
bool hasStrokes(const Shape& shape) {
    for (const auto& edge : shape.edges) {
        if (edge.line != 0) {
            return true;
        }
    }
    return false;
}

// Applies to fills only; strokes and glyphs are swept non-zero whatever the shape says.
FillRule fillRuleOf(const Shape& shape) {
    return shape.nonZeroWinding ? FillRule::NonZero : FillRule::EvenOdd;
}

} // namespace

// Curves are flattened finely enough that the chords stay well inside one
// sample spacing of the grid in use.
double Renderer::tolerance() const {
    switch (quality_) {
    case Antialias::Low:
        return 0.05;
    case Antialias::Medium:
        return 0.1;
    case Antialias::High:
        return 0.05;
    }
    return 0.05;
}

StrokeWidthRule Renderer::strokeWidthRule() const {
    return StrokeWidthRule{stageScale_};
}

// Appends to whatever the rasterizer holds, so the caller must have reset it first.
void Renderer::sweepFills(const Shape& shape, const Matrix& toDevice, CoverageSink& sink) {
    addFillEdges(shape.edges, toDevice, tolerance(), rasterizer_);
    rasterizer_.sweep(fillRuleOf(shape), sink);
}

void Renderer::sweepStrokes(const Shape& shape, const Matrix& toDevice, CoverageSink& sink) {
    geometry_.collectStrokes(shape.edges, shape.lines, toDevice, tolerance());
    Stroker stroker(rasterizer_);
    const StrokeWidthRule widths = strokeWidthRule();
    for (const auto& path : geometry_.strokes()) {
        const LineStyle& line = shape.lines[path.line - 1];
        StrokeStyle style;
        style.width = widths.deviceWidth(line, toDevice);
        style.startCap = line.startCap;
        style.endCap = line.endCap;
        style.join = line.join;
        style.miterLimit = line.miterLimit;
        style.tolerance = tolerance();
        if (const auto pen = penSpaceFor(line, toDevice, tolerance(), stageScale_)) {
            style.width = pen->width;
            style.tolerance = pen->tolerance;
            style.penToDevice = pen->toDevice;
            penPoints_.clear();
            for (const StrokePoint& p : path.points) {
                StrokePoint inPen = p;
                // The path points are in device pixels. fromDevice inverts the linear part alone,
                // so the translation is carried along inside the pen points and penToDevice brings
                // them back to the same place.
                pen->fromDevice.apply(p.x, p.y, inPen.x, inPen.y);
                penPoints_.push_back(inPen);
            }
            stroker.stroke(penPoints_, path.closed, style, path.line);
            continue;
        }
        stroker.stroke(path.points, path.closed, style, path.line);
    }
    // Where a stroke's outline overlaps itself, even-odd would punch holes.
    rasterizer_.sweep(FillRule::NonZero, sink);
}

void Renderer::drawShape(Surface& target, const Shape& shape, const Matrix& toDevice,
                         const ColorTransform& color, const Mask* clip) {
    const bool smoothing = quality_ != Antialias::Low;
    if (!shape.fills.empty()) {
        paints_.clear();
        for (const auto& fill : shape.fills) {
            paints_.addFill(fill, toDevice, color, bitmaps_, smoothing);
        }
        compositor_.begin(target, paints_.table(), clip);
        rasterizer_.reset(target.width, target.height, quality_, target.drawArea);
        sweepFills(shape, toDevice, compositor_);
    }
    if (!shape.lines.empty() && hasStrokes(shape)) {
        // Ids start again at 1 for lines, so the fill paints must go first. Each line style is
        // added, used or not, to keep ids equal to line numbers.
        paints_.clear();
        for (const auto& line : shape.lines) {
            if (line.fill) {
                paints_.addFill(*line.fill, toDevice, color, bitmaps_, smoothing);
            } else {
                paints_.addColor(line.color, color);
            }
        }
        compositor_.begin(target, paints_.table(), clip);
        rasterizer_.reset(target.width, target.height, quality_, target.drawArea);
        sweepStrokes(shape, toDevice, compositor_);
    }
}

void Renderer::drawMorph(Surface& target, const MorphShape& morph, std::uint16_t ratio,
                         const Matrix& toDevice, const ColorTransform& color, const Mask* clip) {
    drawShape(target, morphAt(morph, ratio), toDevice, color, clip);
}

std::vector<PlacedGlyph> Renderer::placeText(const Text& text, const Matrix& toDevice) const {
    std::vector<PlacedGlyph> placed;
    const Matrix toText = toDevice * text.matrix;
    for (const auto& run : text.runs) {
        const Font* font = fonts_ ? fonts_(run.fontId) : nullptr;
        if (font == nullptr || font->unitsPerEm <= 0.0) {
            continue;
        }
        const double scale = run.height / font->unitsPerEm;
        double x = run.x;
        for (const auto& glyph : run.glyphs) {
            if (glyph.index < font->glyphs.size()) {
                // Scales em units to text units, then moves the glyph to the running x and the
                // run's y; a height of 240 with 1024 units per em gives a scale of 0.234375.
                const Matrix em = Matrix{scale, 0.0, 0.0, scale, x, static_cast<double>(run.y)};
                // The result points into the font's glyph list, so the font must outlive the
                // placed glyphs.
                placed.push_back(PlacedGlyph{&font->glyphs[glyph.index], toText * em, run.color});
            }
            // Moves on even for a glyph index the font lacks, so later glyphs keep their places.
            x += glyph.advance;
        }
    }
    return placed;
}

// Every glyph's fill 1 becomes the id of its colour; glyph outlines are
// wound non-zero so overlapping contours stay filled.
void Renderer::sweepGlyphs(std::span<const PlacedGlyph> glyphs, CoverageSink& sink) {
    // Red, red, blue, red get ids 1, 1, 2, 3: a new id at each change of colour, not one per
    // distinct colour. Where glyphs overlap the higher id owns the sample, so later colours lie on
    // top.
    std::uint32_t colorId = 0;
    const Rgba* previous = nullptr;
    for (const auto& glyph : glyphs) {
        if (glyph.outline == nullptr) {
            continue;
        }
        if (previous == nullptr || !(*previous == glyph.color)) {
            ++colorId;
            previous = &glyph.color;
        }
        addFillEdges(glyph.outline->edges, glyph.toDevice, tolerance(), rasterizer_, colorId);
    }
    rasterizer_.sweep(FillRule::NonZero, sink);
}

void Renderer::drawGlyphs(Surface& target, std::span<const PlacedGlyph> glyphs,
                          const ColorTransform& color, const Mask* clip) {
    paints_.clear();
    const Rgba* previous = nullptr;
    // Must mirror the numbering in sweepGlyphs, including the skipped null outlines, or glyphs
    // would take the wrong colour.
    for (const auto& glyph : glyphs) {
        if (glyph.outline != nullptr && (previous == nullptr || !(*previous == glyph.color))) {
            paints_.addColor(glyph.color, color);
            previous = &glyph.color;
        }
    }
    compositor_.begin(target, paints_.table(), clip);
    rasterizer_.reset(target.width, target.height, quality_, target.drawArea);
    sweepGlyphs(glyphs, compositor_);
}

void Renderer::drawText(Surface& target, const Text& text, const Matrix& toDevice,
                        const ColorTransform& color, const Mask* clip) {
    const auto glyphs = placeText(text, toDevice);
    drawGlyphs(target, glyphs, color, clip);
}

// A mask is the area of its fills: strokes leave no mark in it.
void Renderer::addShapeToMask(Mask& mask, const Shape& shape, const Matrix& toDevice) {
    MaskWriter writer(mask);
    // No paint table is built here, so a fill whose bitmap is unknown still counts towards the
    // mask.
    rasterizer_.reset(mask.width(), mask.height(), quality_, mask.area());
    sweepFills(shape, toDevice, writer);
}

void Renderer::addMorphToMask(Mask& mask, const MorphShape& morph, std::uint16_t ratio,
                              const Matrix& toDevice) {
    addShapeToMask(mask, morphAt(morph, ratio), toDevice);
}

void Renderer::addGlyphsToMask(Mask& mask, std::span<const PlacedGlyph> glyphs) {
    MaskWriter writer(mask);
    rasterizer_.reset(mask.width(), mask.height(), quality_, mask.area());
    sweepGlyphs(glyphs, writer);
}

void Renderer::addTextToMask(Mask& mask, const Text& text, const Matrix& toDevice) {
    // Uses the same placement as drawText, so the mask lines up with the text as drawn.
    const auto glyphs = placeText(text, toDevice);
    addGlyphsToMask(mask, glyphs);
}

} // namespace swf::render
