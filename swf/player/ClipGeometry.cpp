/*
 * Measures display objects and tests them against points, in twips, through matrices that lead
 * from an object's own space to a wider one. Both jobs descend the display tree, multiplying each
 * child's matrix onto the one handed down; bounds are united on the way, while hit tests stop at
 * the first match. At a leaf, a hit test carries the stage point back through the inverse matrix
 * into the object's own twips. For a display object both look at a scrollRect before the content,
 * and clipToStage supplies the matrix a stage test starts from.
 */
#include "swf/player/ClipGeometry.h"

#include "swf/player/Clip.h"
#include "swf/player/Drawing.h"
#include "swf/player/ShapeHitTest.h"
#include "swf/player/TextField.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Merges several lambdas into one visitor. A lambda that names its type wins over the const auto&
// one, which catches the remaining character kinds.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Rect takes xMin, xMax, yMin, yMax in that order, so 10 by 5 pixels gives 0, 200, 0, 100 at
// twenty twips a pixel.
Rect bitmapBox(const Bitmap& bitmap) {
    return Rect{0, bitmap.width * kTwipsPerPixel, 0, bitmap.height * kTwipsPerPixel};
}

// The local matrix acts first, then the outer one; swapping the factors would misplace children
// under a scaled or rotated parent.
TwipsMatrix placed(const TwipsMatrix& outer, const Matrix& local) {
    return outer * TwipsMatrix::from(local);
}

// Masks and invisible children are measured too, whereas listTouches leaves masks out.
Rect listBounds(const DisplayList& list, const TwipsMatrix& toSpace, const Movie& movie,
                BoundsKind kind) {
    Rect out = kNoBounds;
    for (const auto& [depth, child] : list)
        out = unite(out, boundsOf(child, placed(toSpace, child.placement.matrix), movie, kind));
    return out;
}

// A button shows its up state while the mouse is away.
Rect buttonBounds(const Button& button, const TwipsMatrix& toSpace, const Movie& movie,
                  BoundsKind kind) {
    Rect out = kNoBounds;
    for (const ButtonRecord& record : button.records) {
        const Character* part = movie.find(record.characterId);
        // A button used as part of a button is passed over, which also keeps one that lists itself
        // from recursing without end.
        if (!(record.states & kButtonUp) || !part || std::holds_alternative<Button>(*part))
            continue;
        DisplayObject object;
        object.character = part;
        out = unite(out, boundsOf(object, placed(toSpace, record.matrix), movie, kind));
    }
    return out;
}

bool inBox(const Rect& box, Point p) {
    return hasBounds(box) && p.x >= box.xMin && p.x <= box.xMax && p.y >= box.yMin &&
           p.y <= box.yMax;
}

bool objectTouches(const DisplayObject& object, const TwipsMatrix& toStage, Point onStage,
                   const Movie& movie);

// Only the part a scrollRect shows is hit, moved as it is shown.
bool scrolledTouches(const DisplayObject& object, const TwipsMatrix& toStage, Point onStage,
                     const Movie& movie) {
    const auto fromStage = toStage.inverse();
    const ScrollRect& scroll = *object.scrollRect;
    if (!fromStage || !inBox(scroll.shownBox(), fromStage->apply(onStage)))
        return false;
    // The copy drops its scrollRect so that objectTouches goes on to the content instead of coming
    // back here forever. The box was tested in the object's own space, before the content's shift
    // is applied.
    DisplayObject content = object;
    content.scrollRect.reset();
    const Matrix shift = Matrix::translate(scroll.shiftX(), scroll.shiftY());
    return objectTouches(content, toStage * TwipsMatrix::from(shift), onStage, movie);
}

bool drawingTouches(const Drawing* drawing, const TwipsMatrix& toStage, Point onStage) {
    if (!drawing || drawing->empty())
        return false;
    const auto fromStage = toStage.inverse();
    if (!fromStage)
        return false;
    const Point local = fromStage->apply(onStage);
    return std::any_of(drawing->layers().begin(), drawing->layers().end(),
                       [&](const Shape& layer) { return shapeContains(layer, local.x, local.y); });
}

Rect drawingBounds(const Clip& clip, const TwipsMatrix& toSpace, BoundsKind kind) {
    const Drawing* drawing = clip.drawing();
    // An empty drawing gives kNoBounds, which unite ignores, so it cannot stretch the clip's box.
    if (!drawing || drawing->empty())
        return kNoBounds;
    return transformBounds(toSpace, kind == BoundsKind::EdgesOnly ? drawing->edgeBounds()
                                                                  : drawing->bounds());
}

// A child with a clipDepth is a mask, not content, so it cannot be hit. Visibility is not looked
// at, and depth order does not matter because one hit settles the answer.
bool listTouches(const DisplayList& list, const TwipsMatrix& toStage, Point onStage,
                 const Movie& movie) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) {
        const DisplayObject& child = entry.second;
        return child.placement.clipDepth == 0 &&
               objectTouches(child, placed(toStage, child.placement.matrix), onStage, movie);
    });
}

bool objectTouches(const DisplayObject& object, const TwipsMatrix& toStage, Point onStage,
                   const Movie& movie) {
    if (object.scrollRect)
        return scrolledTouches(object, toStage, onStage, movie);
    if (object.clip)
        return drawingTouches(object.clip->drawing(), toStage, onStage) ||
               listTouches(object.clip->displayList(), toStage, onStage, movie);
    if (!object.character)
        return false;
    // The point in the object's own twips; a flattened object covers nothing.
    const auto fromStage = toStage.inverse();
    if (!fromStage)
        return false;
    const Point local = fromStage->apply(onStage);
    const double x = local.x;
    const double y = local.y;
    return std::visit(
        Overloaded{
            [&](const Shape& s) { return shapeContains(s, x, y); },
            [&](const MorphShape& m) {
                // Hits follow the morph at its current ratio, while boundsOf measures its start
                // shape.
                return shapeContains(morphAt(m, object.placement.ratio), x, y);
            },
            [&](const Text& t) { return inBox(t.bounds, local); },
            [&](const EditText& t) { return inBox(t.bounds, local); },
            [&](const Bitmap& b) { return inBox(bitmapBox(b), local); },
            [&](const Button& b) {
                for (const ButtonRecord& record : b.records) {
                    const Character* part = movie.find(record.characterId);
                    // Hits go by the hit-test records, while buttonBounds measures the up state,
                    // so a button can be hit outside its measured box.
                    if (!(record.states & kButtonHitTest) || !part ||
                        std::holds_alternative<Button>(*part))
                        continue;
                    DisplayObject piece;
                    piece.character = part;
                    if (objectTouches(piece, placed(toStage, record.matrix), onStage, movie))
                        return true;
                }
                return false;
            },
            [](const auto&) { return false; },
        },
        *object.character);
}

} // namespace

// A box without bounds is neutral here, so loops can start from kNoBounds and an empty child
// changes nothing.
Rect unite(const Rect& a, const Rect& b) {
    if (!hasBounds(a))
        return b;
    if (!hasBounds(b))
        return a;
    return Rect{std::min(a.xMin, b.xMin), std::max(a.xMax, b.xMax), std::min(a.yMin, b.yMin),
                std::max(a.yMax, b.yMax)};
}

// All four corners are needed because a rotation changes which of them are extreme. A quarter turn
// taking (x, y) to (-y, x) turns 0..100 by 0..50 into -50..0 by 0..100. At other angles the
// upright result can be larger than the turned rectangle.
Rect transformBounds(const TwipsMatrix& m, const Rect& r) {
    if (!hasBounds(r))
        return kNoBounds;
    Rect out = kNoBounds;
    for (const Twips x : {r.xMin, r.xMax}) {
        for (const Twips y : {r.yMin, r.yMax}) {
            const Point corner = m.apply({x, y});
            out = unite(out, Rect{corner.x, corner.x, corner.y, corner.y});
        }
    }
    return out;
}

Rect boundsOf(const DisplayObject& object, const TwipsMatrix& toSpace, const Movie& movie,
              BoundsKind kind) {
    if (object.scrollRect)
        return transformBounds(toSpace, object.scrollRect->shownBox());
    if (object.clip)
        return boundsOf(*object.clip, toSpace, movie, kind);
    // A text field is measured by its own bounds, ahead of those its character may carry.
    if (object.field)
        return transformBounds(toSpace, object.field->bounds());
    if (!object.character)
        return kNoBounds;
    const bool edges = kind == BoundsKind::EdgesOnly;
    return std::visit(Overloaded{
                          [&](const Shape& s) {
                              return transformBounds(toSpace, edges ? s.edgeBounds : s.bounds);
                          },
                          // Scripts see a morph's start, whatever its ratio.
                          [&](const MorphShape& m) {
                              return transformBounds(toSpace,
                                                     edges ? m.startEdgeBounds : m.startBounds);
                          },
                          [&](const Text& t) { return transformBounds(toSpace, t.bounds); },
                          [&](const EditText& t) { return transformBounds(toSpace, t.bounds); },
                          [&](const Bitmap& b) { return transformBounds(toSpace, bitmapBox(b)); },
                          [&](const Button& b) { return buttonBounds(b, toSpace, movie, kind); },
                          [](const auto&) { return kNoBounds; },
                      },
                      *object.character);
}

// The caller's toSpace must already include this clip's own matrix, because the entry is read here
// only for its scrollRect.
Rect boundsOf(const Clip& clip, const TwipsMatrix& toSpace, const Movie& movie, BoundsKind kind) {
    // A clip cut to a scrollRect measures as the box it shows.
    if (const DisplayObject* entry = clip.entry(); entry && entry->scrollRect)
        return transformBounds(toSpace, entry->scrollRect->shownBox());
    return unite(drawingBounds(clip, toSpace, kind),
                 listBounds(clip.displayList(), toSpace, movie, kind));
}

// Walks from the clip up to the root, putting each parent's matrix in front of the product so far.
// With the clip at tx 100 inside a parent scaled by 2 at tx 50, the clip's origin lands at 2 * 100
// + 50 = 250. A clip without an entry adds nothing.
TwipsMatrix clipToStage(const Clip& clip) {
    TwipsMatrix out;
    for (const Clip* c = &clip; c; c = c->parent())
        if (const DisplayObject* entry = c->entry())
            out = TwipsMatrix::from(entry->placement.matrix) * out;
    return out;
}

// Starts at the clip's content, so the scrollRect on its own entry does not limit the hit; those
// of its children do. A hit on the drawing spares the walk through the list.
bool touchesShape(const Clip& clip, Point onStage, const Movie& movie) {
    const TwipsMatrix toStage = clipToStage(clip);
    return drawingTouches(clip.drawing(), toStage, onStage) ||
           listTouches(clip.displayList(), toStage, onStage, movie);
}

bool drawingTouchesPoint(const Clip& clip, const TwipsMatrix& toStage, Point onStage) {
    return drawingTouches(clip.drawing(), toStage, onStage);
}

// The matrix passed in must already include the object's own placement, as it does in
// topmostUnder; only the matrices of what lies inside are added on the way down.
bool objectTouchesPoint(const DisplayObject& object, const TwipsMatrix& toStage, Point onStage,
                        const Movie& movie) {
    return objectTouches(object, toStage, onStage, movie);
}

} // namespace swf
