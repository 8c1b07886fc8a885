/*
 * Draws a frame by walking display lists from the root down, multiplying matrices and colour
 * transforms on the way and narrowing the mask that limits each object. A second walk, through
 * addToMask and addListToMask, gathers the same kinds of content as coverage instead of colour.
 * Both walks position objects with place(), which needs the stage matrix and its inverse, so
 * render() or useSpace() must have set them first. Masks and layers are borrowed from pools of
 * spares and pushed back after use.
 */
#include "swf/player/StageRenderer.h"

#include "swf/player/BitmapBox.h"
#include "swf/player/ButtonInstance.h"
#include "swf/player/ButtonRecordFilters.h"
#include "swf/player/Drawing.h"
#include "swf/player/ScriptMaskSite.h"
#include "swf/player/StageFit.h"
#include "swf/render/Blend.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Merges lambdas into one visitor for std::visit. A lambda that names a type is preferred to a
// generic one, so a `const auto&` lambda catches just the kinds that have no lambda of their own.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// The colour's own alpha is dropped: backgrounds and the focus rectangle are solid.
Pixel opaque(Rgba c) {
    return packPixel(255, c.r, c.g, c.b);
}

render::Antialias antialiasFor(Quality quality) {
    switch (quality) {
    case Quality::Low:
        return render::Antialias::Low;
    case Quality::Medium:
        return render::Antialias::Medium;
    case Quality::High:
        return render::Antialias::High;
    }
    // Reached just for a value outside the enumeration.
    return render::Antialias::High;
}

// The right and bottom edges are exclusive. Clamping both ends to the drawn part empties a box
// that lies wholly outside it: with a part from 0 to 100, a box from 120 to 150 becomes 100 to
// 100.
void fillBox(Surface& target, int x0, int y0, int x1, int y1, Pixel pixel) {
    const PictureRect part = target.drawnPart();
    x0 = std::clamp(x0, part.left, part.right);
    x1 = std::clamp(x1, part.left, part.right);
    y0 = std::clamp(y0, part.top, part.bottom);
    y1 = std::clamp(y1, part.top, part.bottom);
    for (int y = y0; y < y1; ++y)
        std::fill(target.row(y) + x0, target.row(y) + x1, pixel);
}

} // namespace

void StageRenderer::fill(Surface& target, Rgba color) {
    fillBox(target, 0, 0, target.width, target.height, opaque(color));
}

void StageRenderer::render(Surface& target, const Viewport& view, const Clip& root,
                           const Movie& movie, ScaleMode mode, Quality quality, Rgba outside,
                           Rgba stage) {
    if (target.width <= 0 || target.height <= 0)
        return;
    // Reset here so that what one frame used up does not carry over to the next.
    filterWorkLeft_ = kMaxFilterWorkPerFrame;
    // These caches outlast a frame. They are dropped when another movie is rendered, because
    // character ids repeat between movies.
    if (bitmapShapesOf_ != &movie) {
        bitmapShapes_.clear();
        reaches_.clear();
        bitmapShapesOf_ = &movie;
    }
    // Fitted to the whole view, not to the target, which may hold just a part of it. The view's
    // left and top then shift that part to the target's origin.
    StageFit fit = fitStage(movie.header.stage, view.width, view.height, mode);
    // Whole pixels of shift: every pixel lands where a full render puts it.
    fit.twipsToDevice = Matrix::translate(-view.left, -view.top) * fit.twipsToDevice;
    fill(target, outside);
    // The first fill covered the whole target, so the stage needs painting only if its colour
    // differs.
    if (!(outside == stage))
        fillBox(target, static_cast<int>(std::lround(fit.left)) - view.left,
                static_cast<int>(std::lround(fit.top)) - view.top,
                static_cast<int>(std::lround(fit.right)) - view.left,
                static_cast<int>(std::lround(fit.bottom)) - view.top, opaque(stage));
    renderer_.setQuality(antialiasFor(quality));
    stageToDevice_ = fit.twipsToDevice;
    // place() needs the inverse. A view of zero width under ShowAll, for example, gives a scale of
    // 0 and no inverse, and the frame then ends with its background alone.
    if (!stageToDevice_.invert(deviceToStage_))
        return;
    // The matrix holds pixels per twip, so this turns it back into pixels per stage pixel: at
    // double size, 0.1 * 20 = 2.
    renderer_.setStageScale(fit.twipsToDevice.a * kTwipsPerPixel);
    useDictionary(movie);
    // Scripts may move, turn, fade or hide the root itself.
    const DisplayObject* own = root.entry();
    // A hidden root leaves the background and the focus rectangle. The root's matrix is multiplied
    // in directly, without the whole-twip rounding that place() gives its children.
    if (!own || own->placement.visible)
        drawClip({target, movie}, root,
                 own ? fit.twipsToDevice * own->placement.matrix : fit.twipsToDevice,
                 own ? own->placement.colorTransform : ColorTransform::identity(), nullptr);
    drawFocusRectangle(target);
}

// Three stage pixels of pure yellow, inside the focused object's box.
void StageRenderer::drawFocusRectangle(Surface& target) const {
    if (!focusRectangle_)
        return;
    constexpr double kThickness = 3.0 * kTwipsPerPixel;
    const Pixel yellow = opaque(Rgba{255, 255, 0});
    double left = 0, top = 0, right = 0, bottom = 0;
    // The rectangle is held in stage twips, so it goes through the stage matrix alone. Sorting the
    // mapped corners below keeps the box in order when that matrix mirrors it.
    stageToDevice_.apply(focusRectangle_->xMin, focusRectangle_->yMin, left, top);
    stageToDevice_.apply(focusRectangle_->xMax, focusRectangle_->yMax, right, bottom);
    const int x0 = static_cast<int>(std::lround(std::min(left, right)));
    const int x1 = static_cast<int>(std::lround(std::max(left, right)));
    const int y0 = static_cast<int>(std::lround(std::min(top, bottom)));
    const int y1 = static_cast<int>(std::lround(std::max(top, bottom)));
    // The thickness grows with the stage: at double size 60 twips * 0.1 gives 6 pixels. At a tenth
    // of full size it would be 0.3 and round to nothing, hence the minimum of 1.
    const int t =
        std::max(1, static_cast<int>(std::lround(kThickness * std::abs(stageToDevice_.a))));
    // Four overlapping bands form the frame. The min and max stop each at the opposite edge, so a
    // box thinner than a band is filled and not overrun.
    fillBox(target, x0, y0, x1, std::min(y0 + t, y1), yellow);
    fillBox(target, x0, std::max(y1 - t, y0), x1, y1, yellow);
    fillBox(target, x0, y0, std::min(x0 + t, x1), y1, yellow);
    fillBox(target, std::max(x1 - t, x0), y0, x1, y1, yellow);
}

// Prepares the same matrices and scale as render(), for drawing that does not start there. A
// matrix without an inverse gets the identity in its place, where render() would stop. Bitmaps and
// fonts stay as they were; useDictionary() sets those.
void StageRenderer::useSpace(const Matrix& twipsToDevice, Quality quality) {
    renderer_.setQuality(antialiasFor(quality));
    stageToDevice_ = twipsToDevice;
    if (!stageToDevice_.invert(deviceToStage_))
        deviceToStage_ = Matrix::identity();
    renderer_.setStageScale(twipsToDevice.a * kTwipsPerPixel);
}

void StageRenderer::useDictionary(const Movie& movie) {
    // The lambdas hold the movie by reference, so it must stay alive until another call replaces
    // them or the renderer stops looking things up.
    renderer_.setBitmaps([&movie](CharacterId id) { return movie.findAs<Bitmap>(id); });
    renderer_.setFonts([&movie](std::uint16_t id) { return movie.findAs<Font>(id); });
}

// The reference player keeps every composed position in whole twips of the
// stage; rounding the same way puts edges on the same pixels.
Matrix StageRenderer::place(const Matrix& parentToDevice, const Matrix& local) const {
    // Goes back to stage space for the rounding, then out to the device again. Just the position
    // is rounded, not scale or rotation: at double size, 10.4 twips become 10 and land on pixel
    // 1.0 instead of 1.04.
    Matrix onStage = deviceToStage_ * (parentToDevice * local);
    onStage.tx = std::round(onStage.tx);
    onStage.ty = std::round(onStage.ty);
    return stageToDevice_ * onStage;
}

void StageRenderer::drawList(const Frame& frame, const DisplayList& list, const Matrix& toDevice,
                             const ColorTransform& color, const render::Mask* clip) {
    struct ActiveClip {
        std::uint16_t lastDepth;
        std::unique_ptr<render::Mask> mask;
    };
    // A stack of the timeline masks now in force, innermost last. Each was already cut to the one
    // below it, so the last alone is enough to limit an object.
    std::vector<ActiveClip> clips;
    for (const auto& [depth, object] : list) {
        // Relies on the list running in rising depth. A mask at depth 5 with clipDepth 10 covers
        // depths 6 to 10 and is dropped when depth 11 comes up.
        while (!clips.empty() && depth > clips.back().lastDepth) {
            spareMasks_.push_back(std::move(clips.back().mask));
            clips.pop_back();
        }
        const render::Mask* active = clips.empty() ? clip : clips.back().mask.get();
        const Matrix objectToDevice = place(toDevice, object.placement.matrix);
        // Tested before visibility, so a hidden timeline mask still masks. The mask object itself
        // goes into coverage and is not drawn.
        if (object.placement.clipDepth > 0 && !inScriptMasking(object)) {
            auto mask = takeMask(frame.target.width, frame.target.height, frame.target.drawArea);
            addToMask(frame, *mask, object, objectToDevice);
            if (active)
                mask->intersect(*active);
            clips.push_back({object.placement.clipDepth, std::move(mask)});
            continue;
        }
        if (!object.placement.visible || masksByScript(object))
            continue;
        // Already cut to the active mask, so it can replace that mask as the limit.
        std::unique_ptr<render::Mask> scripted = scriptMaskOf(frame, object, active);
        const render::Mask* limit = scripted ? scripted.get() : active;
        const ColorTransform objectColor = color * object.placement.colorTransform;
        // The order matters: drawComposed() reads the blend mode itself, so an object that is both
        // cached and blended must go there before the plain blend test sees it.
        if (!object.placement.filters.empty())
            drawFiltered(frame, object, objectToDevice, objectColor, limit);
        else if (composedApart(object))
            drawComposed(frame, object, objectToDevice, objectColor, limit);
        else if (object.placement.blendMode == BlendMode::Normal)
            drawObject(frame, object, objectToDevice, objectColor, limit);
        else
            drawBlended(frame, object, objectToDevice, objectColor, limit);
        if (scripted)
            spareMasks_.push_back(std::move(scripted));
    }
    // Masks whose range runs past the last object are still on the stack and go back to the pool
    // here.
    for (auto& active : clips)
        spareMasks_.push_back(std::move(active.mask));
}

// A timeline mask that a script made a mask or a masked clip (setMask) has
// left that role: it masks the depths under it no more.
bool StageRenderer::inScriptMasking(const DisplayObject& object) {
    // The first test finds objects that mask, the second finds clips that are masked, whether by a
    // clip or by a field.
    return masksByScript(object) ||
           (object.clip && (object.clip->scriptMask() || object.clip->scriptMaskField()));
}

// A clip or field that setMask made a mask, which is not drawn.
bool StageRenderer::masksByScript(const DisplayObject& object) {
    return (object.clip && object.clip->masksAnotherClip()) ||
           (object.field && object.field->masksAClip());
}

// The mask a script set on a clip (setMask), where the mask clip stands on
// the stage, within what already limits the clip; null when it has none.
std::unique_ptr<render::Mask> StageRenderer::scriptMaskOf(const Frame& frame,
                                                          const DisplayObject& object,
                                                          const render::Mask* active) {
    const auto site = object.clip ? scriptMaskSite(*object.clip) : std::nullopt;
    if (!site)
        return nullptr;
    // Starts from the stage and not from the masked object's matrix, so the mask stays where its
    // own parents put it when the masked clip moves. Each ancestor goes through place(), which
    // gives the mask the same rounding as drawn objects; the chain must therefore run from the
    // outermost inwards.
    Matrix toDevice = stageToDevice_;
    for (const DisplayObject* above : site->above)
        toDevice = place(toDevice, above->placement.matrix);
    auto result = takeMask(frame.target.width, frame.target.height, frame.target.drawArea);
    addToMask(frame, *result, *site->entry, place(toDevice, site->entry->placement.matrix));
    if (active)
        result->intersect(*active);
    return result;
}

// An object with a blend mode is drawn alone into a clear layer, which is
// then combined with what lies under it.
void StageRenderer::drawBlended(const Frame& frame, const DisplayObject& object,
                                const Matrix& toDevice, const ColorTransform& color,
                                const render::Mask* clip) {
    const BlendMode mode = object.placement.blendMode;
    // Alpha and erase work on the alpha of a layer under them; straight on
    // the opaque stage they leave no trace.
    if ((mode == BlendMode::Alpha || mode == BlendMode::Erase) && !frame.layer)
        return;
    auto layer = takeLayer(frame.target);
    // Marking the frame as a layer lets Alpha and Erase objects nested inside take effect. Colour
    // and mask are applied here, while drawing, so the blend below needs neither.
    drawObject({*layer, frame.movie, true}, object, toDevice, color, clip);
    render::blendLayer(frame.target, *layer, mode);
    spareLayers_.push_back(std::move(layer));
}

// A clear layer over `target`, at its coordinates and with its draw area.
std::unique_ptr<Surface> StageRenderer::takeLayer(const Surface& target) {
    std::unique_ptr<Surface> layer;
    if (!spareLayers_.empty()) {
        layer = std::move(spareLayers_.back());
        spareLayers_.pop_back();
    }
    // A layer must match the target's size exactly. A spare of another size is discarded, and just
    // the last spare is tried.
    if (!layer || layer->width != target.width || layer->height != target.height) {
        layer = std::make_unique<Surface>(target.width, target.height);
    } else {
        // Clearing stops at the drawn part to save work. A reused layer may hold old pixels beyond
        // it, so code that reads the layer must keep to its draw area.
        const PictureRect part = target.drawnPart();
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(layer->row(y) + part.left, layer->row(y) + part.right, Pixel{0});
    }
    layer->drawArea = target.drawArea;
    return layer;
}

void StageRenderer::drawClip(const Frame& frame, const Clip& clip, const Matrix& toDevice,
                             const ColorTransform& color, const render::Mask* mask) {
    // A movie or picture loaded into a clip brings its own bitmaps and fonts.
    const Movie* own = clip.dictionary();
    // The nested call carries the clip's own movie in its frame, so this test fails there and
    // drawing goes on. Afterwards the outer movie's bitmaps and fonts are put back for the
    // siblings still to come.
    if (own && own != &frame.movie) {
        useDictionary(*own);
        drawClip(Frame{frame.target, *own, frame.layer}, clip, toDevice, color, mask);
        useDictionary(frame.movie);
        return;
    }
    // Drawn before the display list, so a clip's own drawing lies beneath its children.
    if (const Drawing* drawing = clip.drawing())
        for (const Shape& layer : drawing->layers())
            if (!missesDrawArea(frame.target, render::reachOf(layer), toDevice))
                renderer_.drawShape(frame.target, layer, toDevice, color, mask);
    drawList(frame, clip.displayList(), toDevice, color, mask);
}

void StageRenderer::drawObject(const Frame& frame, const DisplayObject& object,
                               const Matrix& toDevice, const ColorTransform& color,
                               const render::Mask* clip) {
    // What was made at run time comes before the dictionary character. A button's part can carry
    // both, and its live clip or field must win. Visibility, filters and blend mode are left to
    // the caller, and `toDevice` already includes the object's own matrix.
    if (object.clip) {
        drawClip(frame, *object.clip, toDevice, color, clip);
        return;
    }
    if (object.field) {
        drawTextField(frame, *object.field, toDevice, color, clip);
        return;
    }
    if (object.bitmap) {
        renderer_.drawShape(frame.target, attachedBitmapBox(object), toDevice, color, clip);
        return;
    }
    if (!object.character)
        return;
    Surface& target = frame.target;
    std::visit(Overloaded{
                   [&](const Shape& s) {
                       if (!missesDrawArea(target, reaches_.of(s), toDevice))
                           renderer_.drawShape(target, s, toDevice, color, clip);
                   },
                   [&](const MorphShape& m) {
                       if (!missesDrawArea(target, reaches_.of(m), toDevice))
                           renderer_.drawMorph(target, m, object.placement.ratio, toDevice, color,
                                               clip);
                   },
                   [&](const Text& t) { renderer_.drawText(target, t, toDevice, color, clip); },
                   [&](const Bitmap& b) {
                       // A bitmap placed directly is drawn as a box shape made for it, so it takes
                       // the same path as other shapes.
                       const Shape& box = bitmapShape(object.placement.characterId, b);
                       if (!missesDrawArea(target, reaches_.of(box), toDevice))
                           renderer_.drawShape(target, box, toDevice, color, clip);
                   },
                   [&](const Button& b) {
                       // The instance may be null, in which case the button shows its up state.
                       drawButton(frame, b, object.button.get(), toDevice, color, clip);
                   },
                   [](const auto&) {},
               },
               *object.character);
}

// Drawing part of a picture, a shape whose every pixel lies outside that
// part need not be drawn at all.
bool StageRenderer::missesDrawArea(const Surface& target, const render::ShapeReach& reach,
                                   const Matrix& toDevice) const {
    // With the whole surface to draw, the test is skipped and the shape goes straight to the
    // renderer.
    if (target.drawArea == kAllOfIt)
        return false;
    // Taken from two matrix terms so that a turned space still yields its scale; `a` alone would
    // shrink to 0 at a quarter turn.
    const double stageScale = std::hypot(stageToDevice_.a, stageToDevice_.b);
    return render::devicePixelsOf(reach, toDevice, stageScale)
        .intersect(target.drawnPart())
        .empty();
}

// Buttons show the records of their current state (up until the mouse
// comes), by depth.
void StageRenderer::drawButton(const Frame& frame, const Button& button,
                               const ButtonInstance* instance, const Matrix& toDevice,
                               const ColorTransform& color, const render::Mask* clip) {
    // Stands in when there is no live instance; naming just the definition leaves it in its
    // starting state.
    const ButtonInstance upState{.definition = &button};
    const std::vector<const ButtonRecord*> records =
        (instance ? *instance : upState).shownRecords();
    for (const ButtonRecord* record : records) {
        // Each record becomes a temporary display object, so buttons share the drawing paths of
        // list objects. Its matrix and colour are passed as arguments and not stored in the
        // placement.
        DisplayObject part;
        part.placement.characterId = record->characterId;
        part.character = frame.movie.find(record->characterId);
        // Skips ids the movie lacks. Buttons are skipped too, so one that lists itself as a record
        // cannot recurse here.
        if (!part.character || std::holds_alternative<Button>(*part.character))
            continue;
        // A sprite plays on as the timeline the button made for it.
        if (instance) {
            // Looked up by the record's address, so the records shown must be the same objects the
            // instance used as keys, not copies.
            const auto sprite = instance->stateClips.find(record);
            if (sprite != instance->stateClips.end())
                part.clip = sprite->second;
            const auto field = instance->stateFields.find(record);
            if (field != instance->stateFields.end())
                part.field = field->second;
        }
        part.placement.filters = buttonRecordFilters(*record);
        part.placement.blendMode = buttonRecordBlendMode(*record);
        const Matrix partToDevice = place(toDevice, record->matrix);
        const ColorTransform partColor = color * record->colorTransform;
        // Filters are tested before the blend mode, as in drawList().
        if (!part.placement.filters.empty())
            drawFiltered(frame, part, partToDevice, partColor, clip);
        else if (part.placement.blendMode != BlendMode::Normal)
            drawBlended(frame, part, partToDevice, partColor, clip);
        else
            drawObject(frame, part, partToDevice, partColor, clip);
    }
}

// Gathers coverage for one object. Visibility, colour transform, filters and blend mode are not
// consulted, so a hidden or fully faded object still masks.
void StageRenderer::addToMask(const Frame& frame, render::Mask& mask, const DisplayObject& object,
                              const Matrix& toDevice) {
    // That method calls back here with a copy whose scrollRect is cleared, which ends the
    // recursion and lets the content be added by the steps below.
    if (object.scrollRect) {
        addScrolledToMask(frame, mask, object, toDevice);
        return;
    }
    if (object.clip) {
        if (const Drawing* drawing = object.clip->drawing())
            for (const Shape& layer : drawing->layers())
                renderer_.addShapeToMask(mask, layer, toDevice);
        addListToMask(frame, mask, object.clip->displayList(), toDevice);
        return;
    }
    if (object.field) {
        addTextFieldToMask(mask, *object.field, toDevice);
        return;
    }
    if (object.bitmap) {
        renderer_.addShapeToMask(mask, attachedBitmapBox(object), toDevice);
        return;
    }
    if (!object.character)
        return;
    // Buttons have no lambda of their own here, so they add nothing to a mask.
    std::visit(Overloaded{
                   [&](const Shape& s) { renderer_.addShapeToMask(mask, s, toDevice); },
                   [&](const MorphShape& m) {
                       renderer_.addMorphToMask(mask, m, object.placement.ratio, toDevice);
                   },
                   [&](const Text& t) { renderer_.addTextToMask(mask, t, toDevice); },
                   [&](const Bitmap& b) {
                       renderer_.addShapeToMask(mask, bitmapShape(object.placement.characterId, b),
                                                toDevice);
                   },
                   [](const auto&) {},
               },
               *object.character);
}

void StageRenderer::addListToMask(const Frame& frame, render::Mask& mask, const DisplayList& list,
                                  const Matrix& toDevice) {
    // Masks inside a mask are passed over: an object with a clipDepth neither adds coverage nor
    // cuts its neighbours.
    for (const auto& [depth, object] : list)
        if (object.placement.clipDepth == 0)
            addToMask(frame, mask, object, place(toDevice, object.placement.matrix));
}

const Shape& StageRenderer::bitmapShape(std::uint16_t id, const Bitmap& bitmap) {
    // Made at the first request, from the id and size alone, then shared by drawing and masking.
    auto it = bitmapShapes_.find(id);
    if (it != bitmapShapes_.end())
        return it->second;
    return bitmapShapes_.emplace(id, dictionaryBitmapBox(id, bitmap.width, bitmap.height))
        .first->second;
}

std::unique_ptr<render::Mask> StageRenderer::takeMask(int width, int height,
                                                      const PictureRect& area) {
    std::unique_ptr<render::Mask> mask;
    // Unlike a layer, a spare mask of another size will do, because the reset below gives it new
    // dimensions.
    if (spareMasks_.empty()) {
        mask = std::make_unique<render::Mask>();
    } else {
        mask = std::move(spareMasks_.back());
        spareMasks_.pop_back();
    }
    // Needed for spares, which still hold the coverage of their last use. The caller owns the
    // result and should push it onto spareMasks_ when done; otherwise it is simply freed and the
    // next request has to allocate.
    mask->reset(width, height, area);
    return mask;
}

} // namespace swf
