#pragma once
// Draws a running movie: the stage fitted into the target, then the display
// lists bottom to top with their nested transforms, colour transforms and
// clip layers.

#include "swf/format/Movie.h"
#include "swf/player/Clip.h"
#include "swf/player/Player.h"
#include "swf/player/TextField.h"
#include "swf/render/Renderer.h"
#include "swf/render/ShapeReach.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class StageRenderer {
  public:
    static void fill(Surface& target, Rgba color);

    // Fills the target with `outside`, the stage with `stage`, then draws;
    // the target holds the part of the picture that `view` names.
    void render(Surface& target, const Viewport& view, const Clip& root, const Movie& movie,
                ScaleMode mode, Quality quality, Rgba outside, Rgba stage);
    // The focused object's box on the stage (twips), framed in yellow on
    // top of everything by the next render; none: no frame.
    void setFocusRectangle(std::optional<Rect> onStage) { focusRectangle_ = onStage; }
    // The field that has the keyboard focus shows a caret; none: no caret.
    void setFocusedField(const TextField* field) { focusedField_ = field; }

    // BitmapData.draw (OffscreenDrawing.cpp): what `clip` shows (its
    // drawing and children, not its own transform) drawn over `target`,
    // `toDevice` mapping the clip's twips to the target's pixels.
    void drawClipOnto(Surface& target, const Clip& clip, const Movie& movie, const Matrix& toDevice,
                      const ColorTransform& color, Quality quality);
    // A shape drawn over `target` the same way.
    void drawShapeOnto(Surface& target, const Shape& shape, const Matrix& toDevice,
                       const ColorTransform& color, Quality quality);

    // How objects are drawn, which the scene scan follows too: a timeline
    // mask a script took over masks nothing; a mask set by a script is not
    // drawn; some objects are composed apart from their list.
    static bool inScriptMasking(const DisplayObject& object);
    static bool masksByScript(const DisplayObject& object);
    static bool composedApart(const DisplayObject& object);

  private:
    struct Frame {
        Surface& target;
        const Movie& movie;
        bool layer = false; // the target is a blend layer, not the stage
    };

    void drawList(const Frame& frame, const DisplayList& list, const Matrix& toDevice,
                  const ColorTransform& color, const render::Mask* clip);
    std::unique_ptr<render::Mask> scriptMaskOf(const Frame& frame, const DisplayObject& object,
                                               const render::Mask* active);
    // Bitmap and font ids lead into `movie` from here on.
    void useDictionary(const Movie& movie);
    // What scripts drew on `clip`, then its display list.
    void drawClip(const Frame& frame, const Clip& clip, const Matrix& toDevice,
                  const ColorTransform& color, const render::Mask* mask);
    void drawObject(const Frame& frame, const DisplayObject& object, const Matrix& toDevice,
                    const ColorTransform& color, const render::Mask* clip);
    void drawBlended(const Frame& frame, const DisplayObject& object, const Matrix& toDevice,
                     const ColorTransform& color, const render::Mask* clip);
    // Objects with filters (FilteredDrawing.cpp).
    void drawFiltered(const Frame& frame, const DisplayObject& object, const Matrix& toDevice,
                      const ColorTransform& color, const render::Mask* clip);
    void drawShifted(const Frame& layer, const DisplayObject& object, const Matrix& toDevice,
                     const ColorTransform& color, int left, int top);
    // Objects cached as bitmaps, cut to a scrollRect or over an opaque
    // background (StageCaching.cpp).
    static Rect ownBox(const DisplayObject& object, const Movie& movie);
    static Matrix onWholePixels(const DisplayObject& object, const Matrix& toDevice,
                                const Movie& movie);
    void drawComposed(const Frame& frame, const DisplayObject& object, const Matrix& toDevice,
                      const ColorTransform& color, const render::Mask* clip);
    void drawOwnLook(const Frame& frame, const DisplayObject& object, const Matrix& toDevice,
                     const ColorTransform& color, const render::Mask* clip);
    void addScrolledToMask(const Frame& frame, render::Mask& mask, const DisplayObject& object,
                           const Matrix& toDevice);
    void drawButton(const Frame& frame, const Button& button, const ButtonInstance* instance,
                    const Matrix& toDevice, const ColorTransform& color, const render::Mask* clip);
    void addToMask(const Frame& frame, render::Mask& mask, const DisplayObject& object,
                   const Matrix& toDevice);
    // Text fields (TextFieldPainting.cpp): box, then the text clipped to it.
    void drawTextField(const Frame& frame, const TextField& field, const Matrix& toDevice,
                       const ColorTransform& color, const render::Mask* clip);
    void addTextFieldToMask(render::Mask& mask, const TextField& field, const Matrix& toDevice);
    void drawFieldBox(const Frame& frame, const Rect& box, const TextFieldSettings& settings,
                      const Matrix& toDevice, const ColorTransform& color,
                      const render::Mask* clip);
    void addListToMask(const Frame& frame, render::Mask& mask, const DisplayList& list,
                       const Matrix& toDevice);
    const Shape& bitmapShape(std::uint16_t id, const Bitmap& bitmap);
    bool missesDrawArea(const Surface& target, const render::ShapeReach& reach,
                        const Matrix& toDevice) const;
    // The box an attached bitmap is drawn as, made anew each time: the
    // bitmap may have changed size or been disposed.
    static Shape attachedBitmapBox(const DisplayObject& object);
    // Positions round to whole twips of the space `toDevice` maps from.
    void useSpace(const Matrix& twipsToDevice, Quality quality);
    Matrix place(const Matrix& parentToDevice, const Matrix& local) const;
    // A clear mask over a target, for the part of it drawing changes.
    std::unique_ptr<render::Mask> takeMask(int width, int height, const PictureRect& area);
    std::unique_ptr<Surface> takeLayer(const Surface& target);

    void drawFocusRectangle(Surface& target) const;

    render::Renderer renderer_;
    std::optional<Rect> focusRectangle_;
    const TextField* focusedField_ = nullptr;
    Matrix stageToDevice_; // stage twips to device pixels, for the frame being drawn
    Matrix deviceToStage_;
    std::map<std::uint16_t, Shape> bitmapShapes_; // a placed bitmap drawn as a filled box
    render::ShapeReaches reaches_;                // of the movie's shapes, for missesDrawArea
    const Movie* bitmapShapesOf_ = nullptr;
    std::vector<std::unique_ptr<render::Mask>> spareMasks_;
    std::vector<std::unique_ptr<Surface>> spareLayers_; // blend-mode layers, kept for reuse
    // Layer pixels times filter passes the frame being drawn may still
    // spend; objects past it are drawn without their filters, so a movie
    // cannot hold a frame for seconds (a full-screen blur at 4K takes half).
    static constexpr std::int64_t kMaxFilterWorkPerFrame = std::int64_t{1} << 26;
    std::int64_t filterWorkLeft_ = 0;
};

} // namespace swf
