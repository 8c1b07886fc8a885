/*
 * Builds SWF tag streams in memory and wraps them into a finished movie. A TimelineWriter appends
 * encoded tags to tags_; a MovieWriter does so for the root timeline, and also writes definitions
 * and hands out their ids. Bodies are encoded in a temporary BitWriter first, because a tag's
 * header states the body length, and then pass through rawTag to appendTag. Tags keep call order,
 * so a definition has to be written before the tags that use its id. bytes() puts the file header
 * around what has gathered so far, and writeFile saves that result.
 */
#include "swf/writer/MovieWriter.h"

#include "swf/format/TagCodes.h"
#include "swf/writer/BitWriter.h"
#include "swf/writer/RecordWriter.h"
#include "swf/writer/ShapeWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <zlib.h>

namespace swf {

namespace {

std::uint16_t shapeTagCode(int version) {
    static constexpr std::uint16_t codes[] = {tag::DefineShape, tag::DefineShape2,
                                              tag::DefineShape3, tag::DefineShape4};
    // The clamp keeps the lookup inside the table: version 7 picks the last code.
    return codes[std::clamp(version, 1, 4) - 1];
}

// The header word holds the code above a six-bit length. Code 9 with a three-byte body gives (9 <<
// 6) | 3 = 0x0243, stored as 43 02.
void appendTag(std::vector<std::uint8_t>& out, std::uint16_t code,
               std::span<const std::uint8_t> body, bool longHeader) {
    BitWriter w;
    // A length field of 0x3F announces a separate 32-bit length, so 62 bytes is the longest body
    // the short form can state.
    if (longHeader || body.size() >= 0x3F) {
        w.u16(static_cast<std::uint16_t>((code << 6) | 0x3F));
        w.u32(static_cast<std::uint32_t>(body.size()));
    } else {
        w.u16(static_cast<std::uint16_t>((code << 6) | body.size()));
    }
    w.bytes(body);
    const auto& bytes = w.data();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The optional fields count by being present, not by their value: visible set to false still calls
// for PlaceObject3, because PlaceObject2 has no place for it.
bool needsPlaceObject3(const PlaceObject& p) {
    return p.version >= 3 || p.className || p.filters || p.blendMode || p.cacheAsBitmap ||
           p.visible || p.backgroundColor;
}

void writeFilters(BitWriter& w, const std::vector<Filter>& filters) {
    w.u8(static_cast<std::uint8_t>(filters.size()));
    for (const Filter& f : filters) {
        w.u8(static_cast<std::uint8_t>(f.kind));
        w.bytes(f.data);
    }
}

void writeClipActions(BitWriter& w, const std::vector<ClipAction>& actions, bool wideFlags) {
    auto writeFlags = [&](std::uint32_t flags) {
        if (wideFlags) {
            w.u32(flags);
        } else {
            w.u16(static_cast<std::uint16_t>(flags));
        }
    };
    std::uint32_t all = 0;
    for (const auto& a : actions) {
        all |= a.events;
    }
    w.u16(0);
    writeFlags(all);
    for (const auto& a : actions) {
        writeFlags(a.events);
        // A key press record carries the key code ahead of its actions, and the size has to
        // include that byte: 10 action bytes are announced as 11. A reader that skips by size
        // would otherwise stop one byte short.
        const bool keyPress = (a.events & 0x00020000u) != 0;
        w.u32(static_cast<std::uint32_t>(a.actions.size() + (keyPress ? 1 : 0)));
        if (keyPress) {
            w.u8(a.keyCode);
        }
        w.bytes(a.actions);
    }
    // Zero flags end the list, in the same width as the flags before them.
    writeFlags(0);
}

// Returns the tag body and sets code to the tag it was encoded for, so the two belong together.
// After version 1, presence bits come first and the fields follow in the order the format fixes; a
// reader has no other way to find them.
std::vector<std::uint8_t> placeObjectBody(const PlaceObject& p, int swfVersion,
                                          std::uint16_t& code) {
    BitWriter w;
    // This layout has no flags: character, depth and matrix are written in any case, with 0 and a
    // default matrix for missing ones. The colour transform has to come last, since only the bytes
    // left in the tag reveal it.
    if (p.version == 1) {
        code = tag::PlaceObject;
        w.u16(p.characterId.value_or(0));
        w.u16(p.depth);
        writeMatrix(w, p.matrix.value_or(Matrix{}));
        if (p.colorTransform) {
            writeColorTransform(w, *p.colorTransform, false);
        }
        return w.take();
    }
    const bool v3 = needsPlaceObject3(p);
    code = v3 ? tag::PlaceObject3 : tag::PlaceObject2;
    // Each presence bit has to agree with the condition that writes its field below. A character
    // and a matrix alone give 0x02 | 0x04 = 0x06. The move bit has no field.
    std::uint8_t flags = 0;
    flags |= p.clipActions.empty() ? 0 : 0x80;
    flags |= p.clipDepth ? 0x40 : 0;
    flags |= p.name ? 0x20 : 0;
    flags |= p.ratio ? 0x10 : 0;
    flags |= p.colorTransform ? 0x08 : 0;
    flags |= p.matrix ? 0x04 : 0;
    flags |= p.characterId ? 0x02 : 0;
    flags |= p.move ? 0x01 : 0;
    w.u8(flags);
    if (v3) {
        std::uint8_t flags2 = 0;
        flags2 |= p.backgroundColor ? 0x40 : 0;
        flags2 |= p.visible ? 0x20 : 0;
        flags2 |= p.className ? 0x08 : 0;
        flags2 |= p.cacheAsBitmap ? 0x04 : 0;
        flags2 |= p.blendMode ? 0x02 : 0;
        flags2 |= p.filters ? 0x01 : 0;
        w.u8(flags2);
    }
    w.u16(p.depth);
    if (v3 && p.className) {
        w.string(*p.className);
    }
    if (p.characterId) {
        w.u16(*p.characterId);
    }
    if (p.matrix) {
        writeMatrix(w, *p.matrix);
    }
    if (p.colorTransform) {
        writeColorTransform(w, *p.colorTransform, true);
    }
    if (p.ratio) {
        w.u16(*p.ratio);
    }
    if (p.name) {
        w.string(*p.name);
    }
    if (p.clipDepth) {
        w.u16(*p.clipDepth);
    }
    if (v3 && p.filters) {
        writeFilters(w, *p.filters);
    }
    if (v3 && p.blendMode) {
        w.u8(static_cast<std::uint8_t>(*p.blendMode));
    }
    if (v3 && p.cacheAsBitmap) {
        w.u8(*p.cacheAsBitmap ? 1 : 0);
    }
    if (v3 && p.visible) {
        w.u8(*p.visible ? 1 : 0);
    }
    if (v3 && p.backgroundColor) {
        writeRgba(w, *p.backgroundColor);
    }
    if (!p.clipActions.empty()) {
        writeClipActions(w, p.clipActions, swfVersion >= 6);
    }
    return w.take();
}

} // namespace

// ---- TimelineWriter ----

TimelineWriter& TimelineWriter::rawTag(std::uint16_t code, std::span<const std::uint8_t> body,
                                       bool longHeader) {
    appendTag(tags_, code, body, longHeader);
    return *this;
}

// No header is added, and frames_ stays as it is whatever tags the bytes hold.
TimelineWriter& TimelineWriter::rawBytes(std::span<const std::uint8_t> bytes) {
    tags_.insert(tags_.end(), bytes.begin(), bytes.end());
    return *this;
}

TimelineWriter& TimelineWriter::place(const PlaceObject& p) {
    std::uint16_t code = 0;
    // Clip event flags are 32-bit from version 6; sprites follow their movie,
    // which the writer of a fixture keeps at 6 or more.
    const auto body = placeObjectBody(p, 6, code);
    return rawTag(code, body);
}

TimelineWriter& TimelineWriter::place(std::uint16_t characterId, std::uint16_t depth,
                                      const Matrix& matrix) {
    PlaceObject p;
    p.characterId = characterId;
    p.depth = depth;
    p.matrix = matrix;
    return place(p);
}

TimelineWriter& TimelineWriter::remove(std::uint16_t depth) {
    BitWriter w;
    w.u16(depth);
    return rawTag(tag::RemoveObject2, w.take());
}

TimelineWriter& TimelineWriter::doAction(const std::vector<std::uint8_t>& actions) {
    return rawTag(tag::DoAction, actions);
}

TimelineWriter& TimelineWriter::doInitAction(std::uint16_t spriteId,
                                             const std::vector<std::uint8_t>& actions) {
    BitWriter w;
    w.u16(spriteId);
    w.bytes(actions);
    return rawTag(tag::DoInitAction, w.take());
}

TimelineWriter& TimelineWriter::frameLabel(const std::string& label) {
    BitWriter w;
    w.string(label);
    return rawTag(tag::FrameLabel, w.take());
}

TimelineWriter& TimelineWriter::setBackground(Rgba color) {
    BitWriter w;
    writeRgb(w, color);
    return rawTag(tag::SetBackgroundColor, w.take());
}

// The count becomes the default in the sprite or file header. A ShowFrame tag sent straight
// through rawTag is not counted.
TimelineWriter& TimelineWriter::showFrame() {
    ++frames_;
    return rawTag(tag::ShowFrame, {});
}

// ---- MovieWriter ----

MovieWriter::MovieWriter(MovieOptions options) : options_(options) {}

std::uint16_t MovieWriter::defineShape(const Shape& shape, int shapeVersion) {
    const int version = shapeVersion > 0 ? shapeVersion : minimumShapeVersion(shape);
    const std::uint16_t id = takeId();
    BitWriter w;
    w.u16(id);
    writeRect(w, shape.bounds);
    if (version >= 4) {
        writeRect(w, shape.edgeBounds);
        // Five zero bits and three flags fill exactly one byte.
        w.ub(5, 0);
        w.flag(shape.nonZeroWinding);
        w.flag(shape.usesNonScalingStrokes);
        w.flag(shape.usesScalingStrokes);
    }
    writeShapeWithStyle(w, shape, version);
    rawTag(shapeTagCode(version), w.take());
    return id;
}

std::uint16_t MovieWriter::defineMorphShape(const MorphShape& morph, int morphVersion) {
    const std::uint16_t id = takeId();
    BitWriter w;
    w.u16(id);
    writeMorphShapeBody(w, morph, morphVersion);
    rawTag(morphVersion >= 2 ? tag::DefineMorphShape2 : tag::DefineMorphShape, w.take());
    return id;
}

// Each pixel becomes four bytes, alpha first: 0x80402010 gives 80 40 20 10, or 00 40 20 10 without
// alpha. The pixels are taken as they stand, so there have to be width * height of them.
std::uint16_t MovieWriter::defineBitmap(const Bitmap& bitmap, bool alpha) {
    const std::uint16_t id = takeId();
    std::vector<std::uint8_t> raw;
    raw.reserve(bitmap.pixels.size() * 4);
    for (const std::uint32_t p : bitmap.pixels) {
        raw.push_back(alpha ? static_cast<std::uint8_t>(p >> 24) : 0);
        raw.push_back(static_cast<std::uint8_t>(p >> 16));
        raw.push_back(static_cast<std::uint8_t>(p >> 8));
        raw.push_back(static_cast<std::uint8_t>(p));
    }
    BitWriter w;
    w.u16(id);
    w.u8(5);
    w.u16(static_cast<std::uint16_t>(bitmap.width));
    w.u16(static_cast<std::uint16_t>(bitmap.height));
    w.bytes(zlibCompress(raw));
    rawTag(alpha ? tag::DefineBitsLossless2 : tag::DefineBitsLossless, w.take());
    return id;
}

// Copies the sprite's tags as they are now, so the sprite has to be finished first; later calls on
// it do not reach this movie. A given headerFrameCount replaces the counted frames without
// altering the tags.
std::uint16_t MovieWriter::defineSprite(const TimelineWriter& sprite,
                                        std::optional<std::uint16_t> headerFrameCount) {
    const std::uint16_t id = takeId();
    BitWriter w;
    w.u16(id);
    w.u16(headerFrameCount.value_or(static_cast<std::uint16_t>(sprite.frameCount())));
    w.bytes(sprite.tags());
    w.u16(0); // End
    rawTag(tag::DefineSprite, w.take());
    return id;
}

namespace {

// Each glyph is encoded by itself and padded to whole bytes by take(), so that its size is known
// before the offset table is written.
std::vector<std::uint8_t> glyphBytes(const Shape& glyph) {
    BitWriter g;
    writeShapeRecords(g, glyph.edges, true);
    return g.take();
}

// The glyph count drives both loops, because a reader expects one advance and one rectangle per
// glyph. Short lists are filled up with 0 and a default Rect; surplus entries are ignored.
void writeFontLayout(BitWriter& w, const Font& font) {
    w.s16(font.ascent);
    w.s16(font.descent);
    w.s16(font.leading);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        w.s16(i < font.advances.size() ? font.advances[i] : 0);
    }
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        writeRect(w, i < font.glyphBounds.size() ? font.glyphBounds[i] : Rect{});
    }
    w.u16(static_cast<std::uint16_t>(font.kerning.size()));
    for (const auto& k : font.kerning) {
        if (font.wideCodes) {
            w.u16(k.left);
            w.u16(k.right);
        } else {
            w.u8(static_cast<std::uint8_t>(k.left));
            w.u8(static_cast<std::uint8_t>(k.right));
        }
        w.s16(k.adjustment);
    }
}

} // namespace

std::uint16_t MovieWriter::defineFont(const Font& font, int fontVersion) {
    const std::uint16_t id = takeId();
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::size_t glyphTotal = 0;
    for (const Shape& g : font.glyphs) {
        glyphs.push_back(glyphBytes(g));
        glyphTotal += glyphs.back().size();
    }
    const std::size_t count = glyphs.size();
    // The largest offset is the table size plus all glyph bytes, reckoned here with two-byte
    // entries. Once it passes 0xFFFF, all entries take four bytes and the table itself grows.
    const bool wideOffsets = (count + 1) * 2 + glyphTotal > 0xFFFF;
    const std::size_t offsetSize = wideOffsets ? 4 : 2;

    BitWriter w;
    w.u16(id);
    std::uint8_t flags = 0;
    flags |= font.hasLayout ? 0x80 : 0;
    flags |= font.shiftJis ? 0x40 : 0;
    flags |= font.smallText ? 0x20 : 0;
    flags |= font.ansi ? 0x10 : 0;
    flags |= wideOffsets ? 0x08 : 0;
    flags |= font.wideCodes ? 0x04 : 0;
    flags |= font.italic ? 0x02 : 0;
    flags |= font.bold ? 0x01 : 0;
    w.u8(flags);
    w.u8(font.languageCode);
    w.u8(static_cast<std::uint8_t>(font.name.size()));
    // The length byte already delimits the name, so it goes out without the closing zero that
    // string() would add.
    w.bytes({reinterpret_cast<const std::uint8_t*>(font.name.data()), font.name.size()});
    w.u16(static_cast<std::uint16_t>(count));
    // Offsets count from the start of the offset table. Two glyphs of 10 and 12 bytes with
    // two-byte entries give a table of (2 + 1) * 2 = 6 bytes, glyph offsets 6 and 16, and 28 for
    // the code table.
    std::size_t offset = (count + 1) * offsetSize;
    auto writeOffset = [&](std::size_t v) {
        if (wideOffsets) {
            w.u32(static_cast<std::uint32_t>(v));
        } else {
            w.u16(static_cast<std::uint16_t>(v));
        }
    };
    for (const auto& g : glyphs) {
        writeOffset(offset);
        offset += g.size();
    }
    writeOffset(offset); // the code table follows the glyphs
    for (const auto& g : glyphs) {
        w.bytes(g);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t code = i < font.codes.size() ? font.codes[i] : 0;
        if (font.wideCodes) {
            w.u16(code);
        } else {
            w.u8(static_cast<std::uint8_t>(code));
        }
    }
    if (font.hasLayout) {
        writeFontLayout(w, font);
    }
    rawTag(fontVersion >= 3 ? tag::DefineFont3 : tag::DefineFont2, w.take());
    return id;
}

// The bit widths for glyph indices and advances are stated once for the whole tag, so a first pass
// looks through all runs. A largest index of 5 needs 3 bits; advances from -20 to 300 need 10,
// nine for 300 and one for the sign.
std::uint16_t MovieWriter::defineText(const Text& text, int textVersion) {
    const std::uint16_t id = takeId();
    std::uint32_t largestIndex = 0;
    std::int32_t advanceLow = 0, advanceHigh = 0;
    for (const auto& run : text.runs) {
        for (const auto& g : run.glyphs) {
            largestIndex = std::max(largestIndex, g.index);
            advanceLow = std::min(advanceLow, g.advance);
            advanceHigh = std::max(advanceHigh, g.advance);
        }
    }
    const unsigned glyphBits = unsignedBits(largestIndex);
    const unsigned advanceBits = signedBits({advanceLow, advanceHigh});
    BitWriter w;
    w.u16(id);
    writeRect(w, text.bounds);
    writeMatrix(w, text.matrix);
    w.u8(static_cast<std::uint8_t>(glyphBits));
    w.u8(static_cast<std::uint8_t>(advanceBits));
    for (const auto& run : text.runs) {
        // Every run restates its font, colour, position and height, so none depends on an earlier
        // run.
        w.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01); // font, colour, y, x
        w.u16(run.fontId);
        if (textVersion >= 2) {
            writeRgba(w, run.color);
        } else {
            writeRgb(w, run.color);
        }
        w.s16(static_cast<std::int16_t>(run.x));
        w.s16(static_cast<std::int16_t>(run.y));
        w.u16(static_cast<std::uint16_t>(run.height));
        w.u8(static_cast<std::uint8_t>(run.glyphs.size()));
        for (const auto& g : run.glyphs) {
            w.ub(glyphBits, g.index);
            w.sb(advanceBits, g.advance);
        }
        w.align();
    }
    // A zero byte where the next run's flags would stand ends the list.
    w.u8(0);
    rawTag(textVersion >= 2 ? tag::DefineText2 : tag::DefineText, w.take());
    return id;
}

std::uint16_t MovieWriter::defineEditText(const EditText& e) {
    const std::uint16_t id = takeId();
    BitWriter w;
    w.u16(id);
    writeRect(w, e.bounds);
    const bool hasFontClass = !e.fontClass.empty();
    // The layout block is left out when it would say no more than left alignment with zero
    // margins, indent and leading.
    const bool hasLayout =
        e.align != TextAlign::Left || e.leftMargin || e.rightMargin || e.indent || e.leading;
    std::uint8_t flags1 = 0;
    // hasText lets an empty text be written as present. The same test guards the string at the end
    // of the body, and the two have to stay alike.
    flags1 |= e.hasText || !e.initialText.empty() ? 0x80 : 0;
    flags1 |= e.wordWrap ? 0x40 : 0;
    flags1 |= e.multiline ? 0x20 : 0;
    flags1 |= e.password ? 0x10 : 0;
    flags1 |= e.readOnly ? 0x08 : 0;
    flags1 |= e.color ? 0x04 : 0;
    flags1 |= e.maxLength ? 0x02 : 0;
    flags1 |= e.fontId ? 0x01 : 0;
    std::uint8_t flags2 = 0;
    flags2 |= hasFontClass ? 0x80 : 0;
    flags2 |= e.autoSize ? 0x40 : 0;
    flags2 |= hasLayout ? 0x20 : 0;
    flags2 |= e.noSelect ? 0x10 : 0;
    flags2 |= e.border ? 0x08 : 0;
    flags2 |= e.wasStatic ? 0x04 : 0;
    flags2 |= e.html ? 0x02 : 0;
    flags2 |= e.useOutlines ? 0x01 : 0;
    w.u8(flags1);
    w.u8(flags2);
    if (e.fontId) {
        w.u16(*e.fontId);
    }
    if (hasFontClass) {
        w.string(e.fontClass);
    }
    // The height has no flag of its own; it follows from either way of naming a font.
    if (e.fontId || hasFontClass) {
        w.u16(static_cast<std::uint16_t>(e.fontHeight));
    }
    if (e.color) {
        writeRgba(w, *e.color);
    }
    if (e.maxLength) {
        w.u16(*e.maxLength);
    }
    if (hasLayout) {
        w.u8(static_cast<std::uint8_t>(e.align));
        w.u16(static_cast<std::uint16_t>(e.leftMargin));
        w.u16(static_cast<std::uint16_t>(e.rightMargin));
        w.u16(static_cast<std::uint16_t>(e.indent));
        w.s16(static_cast<std::int16_t>(e.leading));
    }
    // The variable name has no flag either, so it is written even when empty, as a single zero
    // byte.
    w.string(e.variableName);
    if (e.hasText || !e.initialText.empty()) {
        w.string(e.initialText);
    }
    rawTag(tag::DefineEditText, w.take());
    return id;
}

std::uint16_t MovieWriter::defineButton(const Button& button) {
    const std::uint16_t id = takeId();
    // The records get their own writer because the offset to the actions stands before them and
    // depends on their total size.
    BitWriter records;
    for (const auto& r : button.records) {
        // The mask keeps stray state bits from setting the filter and blend mode bits above them.
        std::uint8_t flags = r.states & 0x0F;
        flags |= r.filters.empty() ? 0 : 0x10;
        flags |= r.blendMode != 0 ? 0x20 : 0;
        records.u8(flags);
        records.u16(r.characterId);
        records.u16(r.depth);
        writeMatrix(records, r.matrix);
        writeColorTransform(records, r.colorTransform, true);
        if (!r.filters.empty()) {
            records.bytes(r.filters);
        }
        if (r.blendMode != 0) {
            records.u8(r.blendMode);
        }
    }
    records.u8(0);
    const auto recordBytes = records.take();
    BitWriter w;
    w.u16(id);
    w.u8(button.trackAsMenu ? 1 : 0);
    // The offset counts from its own field: 2 bytes for the field, then the records. Records of 20
    // bytes, closing zero included, give 22. Zero means there are no actions.
    w.u16(button.actions.empty() ? 0 : static_cast<std::uint16_t>(2 + recordBytes.size()));
    w.bytes(recordBytes);
    for (std::size_t i = 0; i < button.actions.size(); ++i) {
        const auto& a = button.actions[i];
        const bool last = i + 1 == button.actions.size();
        // The size leads from this entry's start to the next: 2 bytes for itself, 2 for the
        // conditions, then the actions, so 10 action bytes give 14. The last entry holds 0
        // instead, which ends the list.
        w.u16(last ? 0 : static_cast<std::uint16_t>(4 + a.actions.size()));
        w.u16(a.conditions);
        w.bytes(a.actions);
    }
    rawTag(tag::DefineButton2, w.take());
    return id;
}

void MovieWriter::exportAsset(std::uint16_t id, const std::string& name) {
    BitWriter w;
    w.u16(1);
    w.u16(id);
    w.string(name);
    rawTag(tag::ExportAssets, w.take());
}

// Builds the file anew from tags_ and the options and changes neither, so more tags can be added
// afterwards and the call repeated.
std::vector<std::uint8_t> MovieWriter::bytes() const {
    BitWriter body;
    writeRect(body, {0, options_.width * kTwipsPerPixel, 0, options_.height * kTwipsPerPixel});
    // The frame rate is 8.8 fixed point: 24.0 becomes 6144, or 0x1800.
    body.u16(static_cast<std::uint16_t>(std::lround(options_.frameRate * 256.0)));
    body.u16(options_.headerFrameCount.value_or(static_cast<std::uint16_t>(frameCount())));
    std::vector<std::uint8_t> stream = body.take();
    if (options_.fileAttributes && options_.version >= 8) {
        const std::uint8_t flags[4] = {0, 0, 0, 0};
        appendTag(stream, tag::FileAttributes, flags, false);
    }
    stream.insert(stream.end(), tags().begin(), tags().end());
    if (options_.endTag) {
        appendTag(stream, tag::End, {}, false);
    }

    BitWriter file;
    file.u8(options_.compress ? 'C' : 'F');
    file.u8('W');
    file.u8('S');
    file.u8(options_.version);
    // The length is that of the uncompressed file, including these eight header bytes, which are
    // never compressed themselves.
    file.u32(static_cast<std::uint32_t>(stream.size() + 8));
    file.bytes(options_.compress ? zlibCompress(stream) : stream);
    return file.take();
}

bool MovieWriter::writeFile(const std::filesystem::path& path) const {
    const auto data = bytes();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// compressBound gives the worst-case size, compress2 replaces it with the real one, and the buffer
// is cut to that. Even empty input yields some bytes, so an empty result means failure.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

} // namespace swf
