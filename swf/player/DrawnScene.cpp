/*
 * Flattens a clip tree into a list of items, each with an identity, a hash of its look and a box
 * in device pixels, without painting anything. The walk goes from a clip to its list, from each
 * entry to its content, and down again for nested clips and button parts. Entries that need
 * composing as a whole, and masks, have their inner items folded into one hash and one box. The
 * transform and colour are passed down as arguments, while the current movie, the output list and
 * the masking flag are walk state that is swapped and put back around a nested step. Measured
 * boxes stay cached between scans of the same movie.
 */
#include "swf/player/DrawnScene.h"

#include "swf/player/ButtonInstance.h"
#include "swf/player/ButtonRecordFilters.h"
#include "swf/player/ClipGeometry.h"
#include "swf/player/Drawing.h"
#include "swf/player/LookHash.h"
#include "swf/player/ScriptBitmap.h"
#include "swf/player/ScriptMaskSite.h"
#include "swf/player/StageRenderer.h"
#include "swf/player/TextFieldCaret.h"
#include "swf/render/ShapeReach.h"
#include "swf/render/filters/ApplyFilters.h"
#include "swf/render/filters/DecodeFilter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace swf {

namespace {

// Joins several lambdas into one visitor by inheriting their call operators; the guide below lets
// the types be deduced from the braces.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Positions rounded to whole twips or pixels reach this far past a box.
constexpr int kEdgeSlack = 2;
// Boxes stop here, far outside any picture, so they stay in an int.
constexpr double kFarthest = 1 << 24;

// What each kind of item is, so equal values of different kinds differ.
enum class Kind : std::uint64_t {
    Shape = 1,
    Morph,
    Text,
    Bitmap,
    Drawing,
    Field,
    AttachedBitmap,
    Unit,
    Mask,
    FocusRectangle
};

// The clamp's lower end means a negative amount never shrinks the box, and fractions round up:
// 19.2 grows it by 20 on each side.
Rect grown(const Rect& r, double by) {
    const auto twips = static_cast<Twips>(std::clamp(std::ceil(by), 0.0, kFarthest));
    return Rect{r.xMin - twips, r.xMax + twips, r.yMin - twips, r.yMax + twips};
}

// An empty side is dropped before unite sees it, so a loop can start from kNoBounds and end there
// when it adds nothing.
Rect unitedRects(const Rect& a, const Rect& b) {
    if (!hasBounds(a))
        return b;
    if (!hasBounds(b))
        return a;
    return unite(a, b);
}

// Looks at plain fills and at fills that paint strokes. A drawing's revision counts pen commands
// and says nothing of the bitmap's own state, so clip() adds settings_.scriptBitmaps to the look
// of such layers.
bool drawsScriptBitmap(const Shape& shape) {
    auto live = [](const FillStyle& f) { return f.liveBitmap != nullptr; };
    return std::any_of(shape.fills.begin(), shape.fills.end(), live) ||
           std::any_of(shape.lines.begin(), shape.lines.end(),
                       [&](const LineStyle& l) { return l.fill && live(*l.fill); });
}

} // namespace

// One pass over the display lists, the way StageRenderer draws them.
class SceneScanner::Walk {
  public:
    // The length of the stage's x axis on the device is the scale: with a = 0.05 and b = 0, a twip
    // covers 0.05 device pixels and a stage pixel of 20 twips covers one. The settings and the
    // output list are held by reference or pointer and must outlive the walk.
    Walk(SceneScanner& owner, const Movie& movie, const SceneSettings& settings,
         std::vector<DrawnItem>& out)
        : owner_(owner), movie_(&movie), settings_(settings), out_(&out),
          stageScale_(std::hypot(settings.stageToDevice.a, settings.stageToDevice.b)) {}

    // No list entry above the root applies its matrix and colour, so they go in here. A root
    // without an entry is drawn by the stage transform alone, and a hidden one adds no items.
    void root(const Clip& root) {
        const DisplayObject* own = root.entry();
        if (own && !own->placement.visible)
            return;
        clip(root, own ? settings_.stageToDevice * own->placement.matrix : settings_.stageToDevice,
             own ? own->placement.colorTransform : ColorTransform::identity());
    }

    void focusRectangle() {
        if (!settings_.focusRectangle)
            return;
        const Rect& r = *settings_.focusRectangle;
        // No placed object owns the rectangle, so the constant 1 serves as its identity in place
        // of an address.
        emit(1, LookHash(static_cast<std::uint64_t>(Kind::FocusRectangle)).add(r).value(),
             render::devicePixelsOf(r, settings_.stageToDevice));
    }

  private:
    void emit(std::uint64_t who, std::uint64_t look, const PictureRect& box) {
        out_->push_back({who, look, box});
    }
    // The address is the identity. Display lists are std::map, whose nodes stay put when other
    // depths come and go, so an entry left in its list keeps its number from scan to scan.
    static std::uint64_t whoOf(const void* p) {
        return static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(p));
    }

    void list(const DisplayList& list, const Matrix& toDevice, const ColorTransform& color) {
        // What a timeline mask covers bounds what shows of the depths under
        // it: their changes count only there.
        struct Cut {
            Depth lastDepth;
            PictureRect box;
        };
        std::vector<Cut> cuts;
        for (const auto& [depth, object] : list) {
            // Depths arrive in ascending order. With a mask at 2 reaching to 5 and another at 3
            // reaching to 4, depth 4 is cut by both, depth 5 by the outer one, and depth 6 by
            // neither.
            while (!cuts.empty() && depth > cuts.back().lastDepth)
                cuts.pop_back();
            const Matrix objectToDevice = toDevice * object.placement.matrix;
            // Inside a mask, hidden entries count too, so this comes before the visibility test
            // below. Timeline masks nested in it are passed over and cut nothing.
            if (masking_) {
                if (object.placement.clipDepth == 0)
                    maskPart(object, objectToDevice, whoOf(&object));
                continue;
            }
            // An entry that takes part in scripted masking is not treated as a timeline mask, even
            // with a clip depth, and goes on to the tests below.
            if (object.placement.clipDepth > 0 && !StageRenderer::inScriptMasking(object)) {
                const PictureRect box = maskItem(object, objectToDevice);
                cuts.push_back({object.placement.clipDepth,
                                cuts.empty() ? box : box.intersect(cuts.back().box)});
                continue;
            }
            if (!object.placement.visible || StageRenderer::masksByScript(object))
                continue;
            // placed() may add any number of items, nested clips' included, so the cut is applied
            // to what was appended from here on. Items inside a nested list may have been cut
            // there already; this narrows them further.
            const std::size_t first = out_->size();
            placed(object, objectToDevice, color * object.placement.colorTransform, whoOf(&object));
            if (!cuts.empty())
                for (std::size_t i = first; i < out_->size(); ++i)
                    (*out_)[i].box = (*out_)[i].box.intersect(cuts.back().box);
        }
    }

    // An object of a list or a button's part, drawn by itself or as one
    // layer with its filters, blend mode, cache or scripted mask.
    void placed(const DisplayObject& object, const Matrix& toDevice, const ColorTransform& color,
                std::uint64_t who) {
        // A plain clip gives separate items for its pieces, so a moving child changes just its own
        // item. Once a filter, blend mode or mask works on the combined picture, a change in one
        // piece can alter the whole, and the object has to become one item.
        const Clip* scriptMask = object.clip ? object.clip->scriptMask() : nullptr;
        const bool fieldMask = object.clip && object.clip->scriptMaskField();
        if (object.placement.filters.empty() && !StageRenderer::composedApart(object) &&
            object.placement.blendMode == BlendMode::Normal && !scriptMask && !fieldMask) {
            content(object, toDevice, color, who);
            return;
        }
        layered(object, toDevice, color, who);
    }

    // What `scan` emits, folded into `look` instead, and the box it all
    // covers: objects drawn as one layer count as one item.
    template <class Scan> PictureRect fold(LookHash& look, Scan&& scan) {
        // emit() writes to whatever out_ points at, so the scan needs no knowledge of being
        // folded. Each call puts back the list it found, which lets folds nest.
        std::vector<DrawnItem> inner;
        std::vector<DrawnItem>* saved = std::exchange(out_, &inner);
        scan();
        out_ = saved;
        PictureRect box;
        for (const DrawnItem& item : inner) {
            look.add(item);
            box = box.unite(item.box);
        }
        return box;
    }

    void layered(const DisplayObject& object, const Matrix& toDevice, const ColorTransform& color,
                 std::uint64_t who) {
        LookHash look(static_cast<std::uint64_t>(Kind::Unit));
        PictureRect box = fold(look, [&] {
            if (object.scrollRect) {
                const ScrollRect& scroll = *object.scrollRect;
                // Only the content moves with the scroll offset. The window itself stays where the
                // object is, which is why the box further down uses toDevice without the shift.
                content(object, toDevice * Matrix::translate(scroll.shiftX(), scroll.shiftY()),
                        color, who);
            } else {
                content(object, toDevice, color, who);
            }
        });
        const Placement& p = object.placement;
        look.add(toDevice).add(color).add(static_cast<int>(p.blendMode)).add(p.cacheAsBitmap);
        // No background and a black one both give the value 0, so whether there is one is hashed
        // separately.
        look.add(p.opaqueBackground.has_value()).add(std::uint64_t{p.opaqueBackground.value_or(0)});
        for (const Filter& filter : p.filters) {
            // The length goes in ahead of the bytes, so the data of one filter cannot run into
            // what follows it.
            look.add(static_cast<int>(filter.kind))
                .add(static_cast<std::uint64_t>(filter.data.size()));
            for (const std::uint8_t byte : filter.data)
                look.add(std::uint64_t{byte});
        }
        if (object.scrollRect) {
            const ScrollRect& s = *object.scrollRect;
            look.add(s.x).add(s.y).add(s.width).add(s.height);
            box = render::devicePixelsOf(s.shownBox(), toDevice);
        } else {
            // An opaque background fills the object's own box, which can be larger than what its
            // items cover, so that box is joined in.
            const Rect own = boundsOf(object, TwipsMatrix{}, *movie_);
            box = box.unite(render::devicePixelsOf(own, toDevice));
        }
        look.add(scriptMaskLook(object));
        // This comes last so that a scrolled window is widened as well as an ordinary box. The
        // factor passed is device pixels per stage pixel: 0.05 per twip times 20 gives 1.
        if (!p.filters.empty()) {
            const auto filters = render::decodeFilters(p.filters);
            const render::FilterReach reach =
                render::filterReach(filters, static_cast<float>(stageScale_ * kTwipsPerPixel));
            box = box.grownBy(reach.left + kEdgeSlack, reach.top + kEdgeSlack,
                              reach.right + kEdgeSlack, reach.bottom + kEdgeSlack);
        }
        emit(who, look.value(), box);
    }

    // What a script's mask (setMask) looks like where it stands: the clip it
    // masks shows anew when it changes.
    std::uint64_t scriptMaskLook(const DisplayObject& object) {
        const auto site = object.clip ? scriptMaskSite(*object.clip) : std::nullopt;
        if (!site)
            return 0;
        // The mask may stand in another branch of the tree, so the matrix of the masked object is
        // of no use here. It is rebuilt from the stage down, which needs the entries in `above`
        // ordered from the outermost inwards.
        Matrix toDevice = settings_.stageToDevice;
        for (const DisplayObject* above : site->above)
            toDevice = toDevice * above->placement.matrix;
        // Just the look is taken: the mask adds no item of its own here, but a change in it
        // changes the masked object's hash.
        return asMask(*site->entry, toDevice * site->entry->placement.matrix).look;
    }

    // A timeline mask: what it covers decides what shows of the depths
    // under it.
    PictureRect maskItem(const DisplayObject& object, const Matrix& toDevice) {
        const DrawnItem mask = asMask(object, toDevice);
        // The mask is listed as an item too, so that moving or reshaping it shows up even when the
        // depths under it stay the same.
        emit(whoOf(&object), mask.look, mask.box);
        return mask.box;
    }

    DrawnItem asMask(const DisplayObject& object, const Matrix& toDevice) {
        LookHash look(static_cast<std::uint64_t>(Kind::Mask));
        const PictureRect box = fold(look, [&] {
            // A mask can be reached while another is being scanned, through a button part with a
            // scripted mask. Restoring the earlier value, rather than false, keeps the outer one
            // in force.
            const bool wasMasking = std::exchange(masking_, true);
            maskPart(object, toDevice, whoOf(&object));
            masking_ = wasMasking;
        });
        return {whoOf(&object), look.value(), box};
    }

    // Part of a mask: its fills, visible or not, colours aside.
    void maskPart(const DisplayObject& object, const Matrix& toDevice, std::uint64_t who) {
        if (object.scrollRect) {
            const ScrollRect& s = *object.scrollRect;
            LookHash look(static_cast<std::uint64_t>(Kind::Unit));
            fold(look, [&] {
                // The copy without its scrollRect is what ends the recursion. It lives at another
                // address, so the identity is handed down in `who` instead of being taken from the
                // copy.
                DisplayObject content = object;
                content.scrollRect.reset();
                maskPart(content, toDevice * Matrix::translate(s.shiftX(), s.shiftY()), who);
            });
            look.add(s.x).add(s.y).add(s.width).add(s.height).add(toDevice);
            emit(who, look.value(), render::devicePixelsOf(s.shownBox(), toDevice));
            return;
        }
        content(object, toDevice, ColorTransform::identity(), who);
    }

    // The object itself: a clip's drawing and list, or one character.
    void content(const DisplayObject& object, const Matrix& toDevice, const ColorTransform& color,
                 std::uint64_t who) {
        // What the instance holds goes before its character: a clip, a text field or an attached
        // bitmap has its own current state. A clip ignores `who`, since its pieces bring their own
        // identities.
        if (object.clip) {
            clip(*object.clip, toDevice, color);
            return;
        }
        if (object.field) {
            field(*object.field, toDevice, color, who);
            return;
        }
        if (object.bitmap) {
            const ScriptBitmap& bitmap = *object.bitmap;
            LookHash look(static_cast<std::uint64_t>(Kind::AttachedBitmap));
            look.add(toDevice).add(color).add(object.bitmapSmoothing).add(&bitmap);
            look.add(bitmap.width()).add(bitmap.height()).add(bitmap.disposed());
            // Address and size stay the same when the bitmap's pixels change, so this value is
            // part of the look as well.
            look.add(settings_.scriptBitmaps);
            const Rect box{0, bitmap.width() * kTwipsPerPixel, 0, bitmap.height() * kTwipsPerPixel};
            emit(who, look.value(), render::devicePixelsOf(box, toDevice));
            return;
        }
        if (!object.character)
            return;
        // Kinds without a lambda of their own reach the generic one and emit nothing. A morph
        // hashes its ratio, because one character looks different at each, while its reach is
        // asked for without a ratio. Text hashes the movie as well, because its font ids are
        // looked up there.
        std::visit(
            Overloaded{
                [&](const Shape& s) { shape(s, toDevice, color, who, Kind::Shape); },
                [&](const MorphShape& m) {
                    const render::ShapeReach& reach = owner_.reaches_.of(m);
                    LookHash look(static_cast<std::uint64_t>(Kind::Morph));
                    look.add(&m).add(int{object.placement.ratio}).add(toDevice).add(color);
                    emit(who, look.value(), render::devicePixelsOf(reach, toDevice, stageScale_));
                },
                [&](const Text& t) {
                    LookHash look(static_cast<std::uint64_t>(Kind::Text));
                    look.add(&t).add(movie_).add(toDevice).add(color);
                    emit(who, look.value(),
                         render::devicePixelsOf(owner_.boxOf(t, *movie_), toDevice));
                },
                [&](const Bitmap& b) {
                    LookHash look(static_cast<std::uint64_t>(Kind::Bitmap));
                    look.add(&b).add(toDevice).add(color);
                    const Rect box{0, b.width * kTwipsPerPixel, 0, b.height * kTwipsPerPixel};
                    emit(who, look.value(), render::devicePixelsOf(box, toDevice));
                },
                [&](const Button& b) { button(b, object.button.get(), toDevice, color, who); },
                [](const auto&) {},
            },
            *object.character);
    }

    void clip(const Clip& clip, const Matrix& toDevice, const ColorTransform& color) {
        // A movie loaded into a clip brings its own characters.
        const Movie* saved = movie_;
        // A clip without a dictionary goes on using the movie of the clip around it. The saved
        // pointer is put back at the end so that siblings resolve their ids in the right one.
        if (const Movie* own = clip.dictionary())
            movie_ = own;
        if (const Drawing* drawing = clip.drawing()) {
            // The drawing is emitted before the list, as it lies beneath the children. Its
            // revision is hashed in place of its edges.
            LookHash look(static_cast<std::uint64_t>(Kind::Drawing));
            look.add(drawing->revision()).add(toDevice).add(color);
            PictureRect box;
            for (const Shape& layer : drawing->layers()) {
                // Pen commands alter these layers, so their reach is worked out afresh and not
                // taken from the cache that serves the movie's shapes.
                box = box.unite(
                    render::devicePixelsOf(render::reachOf(layer), toDevice, stageScale_));
                if (drawsScriptBitmap(layer))
                    look.add(settings_.scriptBitmaps);
            }
            emit(whoOf(drawing), look.value(), box);
        }
        list(clip.displayList(), toDevice, color);
        movie_ = saved;
    }

    void shape(const Shape& s, const Matrix& toDevice, const ColorTransform& color,
               std::uint64_t who, Kind kind) {
        LookHash look(static_cast<std::uint64_t>(kind));
        look.add(&s).add(toDevice).add(color);
        emit(who, look.value(),
             render::devicePixelsOf(owner_.reaches_.of(s), toDevice, stageScale_));
    }

  private:
    void button(const Button& button, const ButtonInstance* instance, const Matrix& toDevice,
                const ColorTransform& color, std::uint64_t who) {
        // Without an instance, a default one holding just the definition supplies the records to
        // show. It is declared outside the loop because the records are read from it.
        const ButtonInstance upState{.definition = &button};
        for (const ButtonRecord* record : (instance ? *instance : upState).shownRecords()) {
            DisplayObject part;
            part.placement.characterId = record->characterId;
            part.character = movie_->find(record->characterId);
            // Ids the movie lacks are skipped, and so are buttons inside buttons, which also stops
            // a button that lists itself from recursing without end.
            if (!part.character || std::holds_alternative<Button>(*part.character))
                continue;
            // The running clip or text of a sprite or field part lives in the instance, keyed by
            // its record. Without it, a sprite part has no clip to walk and adds nothing.
            if (instance) {
                if (const auto sprite = instance->stateClips.find(record);
                    sprite != instance->stateClips.end())
                    part.clip = sprite->second;
                if (const auto f = instance->stateFields.find(record);
                    f != instance->stateFields.end())
                    part.field = f->second;
            }
            part.placement.filters = buttonRecordFilters(*record);
            part.placement.blendMode = buttonRecordBlendMode(*record);
            // The part is a local whose address means nothing after this pass. Hashing the
            // button's identity with the record gives the same number on the next scan and tells
            // apart two buttons that share a definition.
            const std::uint64_t partWho = LookHash(who).add(record).value();
            placed(part, toDevice * record->matrix, color * record->colorTransform, partWho);
        }
    }

    void field(const TextField& field, const Matrix& toDevice, const ColorTransform& color,
               std::uint64_t who) {
        const text::TextLayout& laid = field.layout();
        const Rect bounds = field.bounds();
        LookHash look(static_cast<std::uint64_t>(Kind::Field));
        // masking_ is hashed because the same field covers a different area as a mask and shows no
        // caret or selection there.
        look.add(toDevice).add(color).add(bounds).add(masking_);
        const TextFieldSettings& s = field.settings();
        look.add(s.border)
            .add(s.background)
            .add(s.embedFonts)
            .add(s.borderColor)
            .add(s.backgroundColor);
        const TextField::ScrollShift shift = field.scrollShift();
        look.add(shift.x).add(shift.y);
        Rect glyphArea = kNoBounds;
        for (const text::LaidGlyph& g : laid.glyphs) {
            look.add(g.face).add(std::uint64_t{g.glyph}).add(g.x).add(g.baseline).add(g.size);
            look.add(g.color).add(static_cast<std::uint64_t>(g.index));
            // A glyph's outline stays well within two ems of its origin.
            const double x = bounds.xMin + g.x - shift.x;
            const double y = bounds.yMin + g.baseline - shift.y;
            // With a size of 240 and an origin at x 1000, y 300, the box runs from 520 to 1720 and
            // from -180 to 780. The clamp comes before the cast, since converting a double too
            // large for the integer type is undefined.
            const Rect em{static_cast<Twips>(std::clamp(x - 2 * g.size, -kFarthest, kFarthest)),
                          static_cast<Twips>(std::clamp(x + 3 * g.size, -kFarthest, kFarthest)),
                          static_cast<Twips>(std::clamp(y - 2 * g.size, -kFarthest, kFarthest)),
                          static_cast<Twips>(std::clamp(y + 2 * g.size, -kFarthest, kFarthest))};
            glyphArea = unitedRects(glyphArea, em);
        }
        for (const text::Underline& u : laid.underlines)
            look.add(u.x0).add(u.x1).add(u.y).add(u.color);
        PictureRect caretArea;
        // The selection, line metrics and caret go into the look just for the focused field, so
        // elsewhere a change in the selection alone alters nothing.
        if (&field == settings_.focusedField && !masking_) {
            look.add(static_cast<std::uint64_t>(field.selection().first()));
            look.add(static_cast<std::uint64_t>(field.selection().last()));
            for (const text::LaidLine& line : laid.lines)
                look.add(line.top)
                    .add(line.ascent)
                    .add(line.descent)
                    .add(line.left)
                    .add(line.width);
            for (const double left : laid.charLeft)
                look.add(left);
            if (const auto caret = caretBox(field, toDevice)) {
                // caretBox() was given the device matrix, so its result needs no stage transform,
                // only division by 20: a left edge of 200 becomes device pixel 10.
                look.add(*caret);
                // The caret is as tall as its line, which the box may cut.
                caretArea = render::devicePixelsOf(
                    *caret, Matrix::scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel));
            }
            look.add(field.newTextStyle().color);
            // size() - 1 names the last character, so empty content has to be kept out.
            if (!field.content().empty())
                look.add(field.content().styleAt(field.content().size() - 1).color);
        }
        // Drawn, text stays inside the box; as a mask, glyphs count wherever they run.
        const Rect area = masking_ ? glyphArea : bounds;
        emit(who, look.value(), render::devicePixelsOf(area, toDevice).unite(caretArea));
    }

    SceneScanner& owner_;
    // This and out_ are pointers because clip() and fold() redirect them during the walk.
    const Movie* movie_;
    const SceneSettings& settings_;
    std::vector<DrawnItem>* out_;
    double stageScale_;    // device pixels per stage twip
    bool masking_ = false; // inside a mask: fills only, visible or not
};

std::vector<DrawnItem> SceneScanner::scan(const Clip& root, const Movie& movie,
                                          const SceneSettings& settings) {
    // Text boxes are keyed by the character's address, and another movie's characters may come to
    // lie at the same addresses, so nothing is kept across a change of movie.
    if (cachedFor_ != &movie) {
        reaches_.clear();
        textBoxes_.clear();
        cachedFor_ = &movie;
    }
    std::vector<DrawnItem> items;
    Walk walk(*this, movie, settings, items);
    walk.root(root);
    // Emitted after the whole tree, so the rectangle is the last item of the list.
    walk.focusRectangle();
    return items;
}

// Measures a text once and keeps the result; the reference points into the cache and holds until
// scan() clears it for another movie.
const Rect& SceneScanner::boxOf(const Text& text, const Movie& movie) {
    const auto found = textBoxes_.find(&text);
    if (found != textBoxes_.end())
        return found->second;
    Rect box = kNoBounds;
    for (const GlyphRun& run : text.runs) {
        const Font* font = movie.findAs<Font>(run.fontId);
        // A missing font leaves the run out of the box, and an em size of zero would break the
        // division below.
        if (!font || font->unitsPerEm <= 0.0)
            continue;
        // Glyph outlines are in font units. A run 240 twips high in a font of 1024 units per em
        // has a scale of 0.234375, so an outline 512 units wide covers 120 twips.
        const double scale = run.height / font->unitsPerEm;
        double x = run.x;
        for (const GlyphEntry& glyph : run.glyphs) {
            // An index beyond the font's glyphs adds no box, but its advance still moves the pen,
            // so the glyphs after it keep their places.
            if (glyph.index < font->glyphs.size()) {
                // Scales the outline and sets its origin at the pen on the baseline; the text's
                // own matrix is applied after that.
                const Matrix em{scale, 0.0, 0.0, scale, x, static_cast<double>(run.y)};
                box =
                    unitedRects(box, transformBounds(TwipsMatrix::from(text.matrix * em),
                                                     reaches_.of(font->glyphs[glyph.index]).edges));
            }
            x += glyph.advance;
        }
    }
    // Rounding in the transform above loses less than a twip or two.
    return textBoxes_.emplace(&text, grown(box, kTwipsPerPixel)).first->second;
}

} // namespace swf
