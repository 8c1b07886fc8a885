/*
 * Reads glyphs, advances and kerning from one font file in unscaled font units. open fills in the
 * metrics; outline passes a glyph through OutlineBuilder, whose callbacks FreeType calls point by
 * point, and keeps the shape. Loading a glyph overwrites the face's single glyph slot, so the lock
 * is held from the load until the result has been read out.
 */
#include "swf/text/FreetypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace swf::text {

// Owns one library and one face. The face goes first, because closing the library also destroys
// the faces still open in it. The early returns in open rely on this destructor to release what
// was made so far.
struct FreetypeFace::Handle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handle() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// Builds a glyph shape from FreeType's outline walk, y flipped so that it
// grows downwards as in movie glyphs.
class OutlineBuilder {
  public:
    Shape take() {
        // The box starts inverted, its minimum above its maximum, so for a glyph without edges,
        // such as a space, it must not reach the shape.
        if (!shape_.edges.empty())
            shape_.bounds = shape_.edgeBounds = box_;
        return std::move(shape_);
    }

    static int moveTo(const FT_Vector* to, void* self) {
        auto& b = *static_cast<OutlineBuilder*>(self);
        b.at_ = b.point(*to);
        // Adds no edge by itself; the next edge carries the mark that a subpath starts. Returning
        // 0 tells FreeType to go on.
        b.newSubpath_ = true;
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* self) {
        auto& b = *static_cast<OutlineBuilder*>(self);
        b.addEdge(b.point(*to), std::nullopt);
        return 0;
    }
    static int conicTo(const FT_Vector* control, const FT_Vector* to, void* self) {
        auto& b = *static_cast<OutlineBuilder*>(self);
        b.addEdge(b.point(*to), b.point(*control));
        return 0;
    }
    // Cubic curves (PostScript outlines) are split in two and each half
    // approximated by one quadratic: close enough at text sizes.
    static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* self) {
        auto& b = *static_cast<OutlineBuilder*>(self);
        // at_ is already flipped and rounded, so it does not go through exact, which would flip it
        // again.
        const Exact p0{static_cast<double>(b.at_.x), static_cast<double>(b.at_.y)};
        const Exact p1 = b.exact(*c1);
        const Exact p2 = b.exact(*c2);
        const Exact p3 = b.exact(*to);
        // Repeated midpoints split the cubic at its middle: p0, m01, m012, half is the first part
        // and half, m123, m23, p3 the second. They stay unrounded until the edges are added, so
        // rounding errors do not build up.
        const Exact m01 = mid(p0, p1), m12 = mid(p1, p2), m23 = mid(p2, p3);
        const Exact m012 = mid(m01, m12), m123 = mid(m12, m23);
        const Exact half = mid(m012, m123);
        // Both edges meet at the same rounded point, since addEdge leaves it in at_ for the next
        // one; the outline has no gap there.
        b.addEdge(round(half), round(quadControl(p0, m01, m012, half)));
        b.addEdge(round(p3), round(quadControl(half, m123, m23, p3)));
        return 0;
    }

  private:
    struct Exact {
        double x, y;
    };
    static Exact mid(Exact a, Exact b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    // The control point of the quadratic nearest to a cubic. With both ends at 0 and both controls
    // at 20 it gives 3 * 40 / 4 = 30, and the quadratic 0, 30, 0 is exactly that cubic.
    static Exact quadControl(Exact p0, Exact c1, Exact c2, Exact p3) {
        return {(3 * (c1.x + c2.x) - p0.x - p3.x) / 4, (3 * (c1.y + c2.y) - p0.y - p3.y) / 4};
    }
    static Point round(Exact p) {
        return Point{static_cast<Twips>(std::lround(p.x)), static_cast<Twips>(std::lround(p.y))};
    }
    Exact exact(const FT_Vector& v) const {
        return {static_cast<double>(v.x), -static_cast<double>(v.y)};
    }
    Point point(const FT_Vector& v) const { return round(exact(v)); }

    void addEdge(Point to, std::optional<Point> control) {
        Edge edge;
        edge.from = at_;
        edge.to = to;
        edge.curved = control.has_value();
        if (control)
            edge.control = *control;
        edge.startsSubpath = std::exchange(newSubpath_, false);
        edge.fill1 = 1;
        shape_.edges.push_back(edge);
        for (const Point p : {edge.from, edge.to}) {
            box_.xMin = std::min(box_.xMin, p.x);
            box_.xMax = std::max(box_.xMax, p.x);
            box_.yMin = std::min(box_.yMin, p.y);
            box_.yMax = std::max(box_.yMax, p.y);
        }
        at_ = to;
    }

    Shape shape_;
    Point at_;
    bool newSubpath_ = true;
    Rect box_{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
};

} // namespace

std::unique_ptr<FreetypeFace> FreetypeFace::open(const std::string& path, int index) {
    auto handle = std::make_unique<Handle>();
    if (FT_Init_FreeType(&handle->library) != 0)
        return nullptr;
    if (FT_New_Face(handle->library, path.c_str(), index, &handle->face) != 0)
        return nullptr;
    FT_Face face = handle->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<FreetypeFace> out(new FreetypeFace());
    out->unitsPerEm_ = face->units_per_EM;
    out->ascent_ = face->ascender;
    // FreeType counts the descender upwards from the baseline, usually negative; the face wants a
    // positive depth. With ascender 1900, descender -500 and height 2450, the descent is 500 and
    // the leading 50.
    out->descent_ = -static_cast<double>(face->descender);
    out->leading_ = std::max(0.0, static_cast<double>(face->height) - out->ascent_ - out->descent_);
    out->handle_ = std::move(handle);
    return out;
}

// Defined here because destroying handle_ needs the complete Handle.
FreetypeFace::~FreetypeFace() = default;

std::optional<std::uint32_t> FreetypeFace::glyphFor(char32_t c) const {
    std::lock_guard lock(mutex_);
    const FT_UInt glyph = FT_Get_Char_Index(handle_->face, c);
    // Index 0 is the font's missing-glyph picture, which would otherwise count as having the
    // character.
    if (glyph == 0)
        return std::nullopt;
    return glyph;
}

double FreetypeFace::advance(std::uint32_t glyph) const {
    std::lock_guard lock(mutex_);
    if (const auto it = advances_.find(glyph); it != advances_.end())
        return it->second;
    double units = 0.0;
    if (FT_Load_Glyph(handle_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        units = static_cast<double>(handle_->face->glyph->advance.x);
    // A glyph that fails to load is kept with advance 0 and not tried again.
    advances_.emplace(glyph, units);
    return units;
}

double FreetypeFace::kerning(char32_t left, char32_t right) const {
    std::lock_guard lock(mutex_);
    FT_Face face = handle_->face;
    if (!FT_HAS_KERNING(face))
        return 0.0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_UNSCALED, &delta) != 0)
        return 0.0;
    return static_cast<double>(delta.x);
}

const Shape* FreetypeFace::outline(std::uint32_t glyph) const {
    std::lock_guard lock(mutex_);
    if (const auto it = outlines_.find(glyph); it != outlines_.end())
        return &it->second;
    Shape shape;
    FT_Face face = handle_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Funcs funcs{};
        funcs.move_to = &OutlineBuilder::moveTo;
        funcs.line_to = &OutlineBuilder::lineTo;
        funcs.conic_to = &OutlineBuilder::conicTo;
        funcs.cubic_to = &OutlineBuilder::cubicTo;
        OutlineBuilder builder;
        // FreeType leads each contour back to its start by itself, so the builder needs no closing
        // step.
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder);
        shape = builder.take();
    }
    // Elements of an unordered_map stay where they are when it grows and none is erased, so the
    // pointer lasts as long as the face. A glyph that gives no outline is kept as an empty shape.
    return &outlines_.emplace(glyph, std::move(shape)).first->second;
}

} // namespace swf::text
