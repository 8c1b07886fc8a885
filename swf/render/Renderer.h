#pragma once
// Draws the movie's characters into pixels, one displayed object per call.
//
// The player keeps one Renderer and, for every frame:
//   1. renderer.setQuality(...), setStageScale(...) and the two lookups
//      (bitmaps by character id for bitmap fills, fonts by id for text);
//   2. clears the target Surface to the background;
//   3. walks its display list bottom to top and calls, per object,
//        drawShape / drawMorph / drawText / drawGlyphs
//      with the object's full matrix (its own, its parents' and the stage
//      transform: shape twips -> device pixels) and its full colour transform.
// Clip layers: for an object with a clip depth, the player makes a Mask the
// size of the target, adds the clip object's area with addShapeToMask /
// addMorphToMask / addTextToMask / addGlyphsToMask (colours ignored), narrows
// it with mask.intersect(outer) when an outer clip is active, and passes it as
// `clip` to the draw calls of the objects it clips.
//
// A shape draws its fills in one sweep (fills sharing an edge meet without a
// seam), then its strokes over them. Nothing here keeps references to the
// characters between calls.

#include "swf/format/Bitmap.h"
#include "swf/format/Font.h"
#include "swf/format/Geometry.h"
#include "swf/format/MorphShape.h"
#include "swf/format/Shape.h"
#include "swf/format/Text.h"
#include "swf/render/Antialias.h"
#include "swf/render/Compositor.h"
#include "swf/render/Mask.h"
#include "swf/render/PaintSet.h"
#include "swf/render/Rasterizer.h"
#include "swf/render/ShapeGeometry.h"
#include "swf/render/Stroker.h"
#include "swf/render/Surface.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace swf::render {

using BitmapLookup = std::function<const Bitmap*(CharacterId)>;
using FontLookup = std::function<const Font*(std::uint16_t)>;

// One glyph outline placed on the device: `toDevice` maps the glyph's em
// units to device pixels (font size and position included).
struct PlacedGlyph {
    const Shape* outline = nullptr;
    Matrix toDevice;
    Rgba color;
};

class Renderer {
  public:
    void setQuality(Antialias quality) { quality_ = quality; }
    Antialias quality() const { return quality_; }
    // Device pixels per stage pixel: the width of strokes that do not scale
    // with their object still follows the stage.
    void setStageScale(double scale) { stageScale_ = scale; }
    // Bitmap fills whose bitmap is unknown draw nothing.
    void setBitmaps(BitmapLookup bitmaps) { bitmaps_ = std::move(bitmaps); }
    // Text runs whose font is unknown draw nothing.
    void setFonts(FontLookup fonts) { fonts_ = std::move(fonts); }

    // `toDevice` maps the character's twips to device pixels; `clip`, when
    // given, must have the target's size and multiplies everything drawn.
    void drawShape(Surface& target, const Shape& shape, const Matrix& toDevice,
                   const ColorTransform& color, const Mask* clip = nullptr);
    // The morph at `ratio` (0 = start, 65535 = end).
    void drawMorph(Surface& target, const MorphShape& morph, std::uint16_t ratio,
                   const Matrix& toDevice, const ColorTransform& color, const Mask* clip = nullptr);
    // Static text; its own matrix is applied inside `toDevice`.
    void drawText(Surface& target, const Text& text, const Matrix& toDevice,
                  const ColorTransform& color, const Mask* clip = nullptr);
    // Any glyph outlines (text fields laid out by the player), in one sweep.
    void drawGlyphs(Surface& target, std::span<const PlacedGlyph> glyphs,
                    const ColorTransform& color, const Mask* clip = nullptr);

    // Add the area the character's fills would cover to `mask`.
    void addShapeToMask(Mask& mask, const Shape& shape, const Matrix& toDevice);
    void addMorphToMask(Mask& mask, const MorphShape& morph, std::uint16_t ratio,
                        const Matrix& toDevice);
    void addTextToMask(Mask& mask, const Text& text, const Matrix& toDevice);
    void addGlyphsToMask(Mask& mask, std::span<const PlacedGlyph> glyphs);

    // The glyphs of a static text, placed for `toDevice`.
    std::vector<PlacedGlyph> placeText(const Text& text, const Matrix& toDevice) const;

  private:
    double tolerance() const;
    StrokeWidthRule strokeWidthRule() const;
    void sweepFills(const Shape& shape, const Matrix& toDevice, CoverageSink& sink);
    void sweepStrokes(const Shape& shape, const Matrix& toDevice, CoverageSink& sink);
    void sweepGlyphs(std::span<const PlacedGlyph> glyphs, CoverageSink& sink);

    Antialias quality_ = Antialias::High;
    double stageScale_ = 1.0;
    BitmapLookup bitmaps_;
    FontLookup fonts_;
    Rasterizer rasterizer_;
    Compositor compositor_;
    PaintSet paints_;
    ShapeGeometry geometry_;
    std::vector<StrokePoint> penPoints_; // a stroke's points in its pen space
};

} // namespace swf::render
