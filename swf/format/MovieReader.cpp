/*
 * Reads a movie's tag stream into a Movie. readTimeline pulls tags one at a time through nextTag,
 * cuts them into frames at ShowFrame and sends the others to dispatch, which tries the control,
 * definition and movie-wide readers. A sprite's body goes through readTimeline again for its own
 * timeline. Problems in a tag become warnings, and reading goes on with the next one. The movie
 * being filled and the remaining bitmap pixel allowance are shared across the whole run, so tag
 * order matters: fonts, buttons and JPEG tables must come before the tags that rely on them.
 */
#include "swf/format/MovieReader.h"

#include "swf/format/BitmapDecoding.h"
#include "swf/format/Records.h"
#include "swf/format/TagCodes.h"
#include "swf/format/TagReaders.h"

namespace swf {

namespace {

// Decoded pixels a whole movie may hold: generous for real movies, bounded
// for hostile ones.
constexpr std::uint64_t kBaseBitmapPixels = 64ull * 1024 * 1024;
constexpr std::uint64_t kBitmapPixelsPerFileByte = 64;
// Warnings kept per movie; the rest are counted in one last line.
constexpr std::size_t kMaxWarnings = 200;

std::vector<std::uint8_t> toVector(std::span<const std::uint8_t> s) {
    return {s.begin(), s.end()};
}

} // namespace

// The pixel allowance grows with the file: 1000000 bytes add 64000000 pixels to the base of
// 67108864.
MovieReader::MovieReader(Movie& movie, std::size_t fileBytes)
    : movie_(movie), bitmapPixelsLeft_(kBaseBitmapPixels + fileBytes * kBitmapPixelsPerFileByte) {}

void MovieReader::warn(const Tag& tag, const std::string& problem) {
    if (movie_.warnings.size() < kMaxWarnings) {
        movie_.warnings.push_back("tag " + std::to_string(tag.code) + " at offset " +
                                  std::to_string(tag.offset) + ": " + problem);
    } else if (movie_.warnings.size() == kMaxWarnings) {
        // This line takes the list past the limit, so neither branch holds on later calls and it
        // is not repeated.
        movie_.warnings.push_back("further problems not listed");
    }
}

// Returns false at the end of the data or when a header is cut off. A body that is cut off still
// counts as a tag.
bool MovieReader::nextTag(Reader& r, std::size_t baseOffset, Tag& tag) {
    if (r.atEnd()) {
        return false;
    }
    // Taken before the header is read, so warnings point at the tag's first byte.
    tag.offset = baseOffset + r.position();
    tag.code = 0;
    if (r.remaining() < 2) {
        warn(tag, "stray byte after the last tag");
        return false;
    }
    const std::uint16_t codeAndLength = r.u16();
    // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with a 3-byte
    // body.
    tag.code = static_cast<std::uint16_t>(codeAndLength >> 6);
    std::size_t length = codeAndLength & 0x3F;
    // 63 is a marker for a 32-bit length that follows, so a body of exactly 63 bytes needs the
    // long form too.
    if (length == 0x3F) {
        if (r.remaining() < 4) {
            warn(tag, "long tag header breaks off");
            return false;
        }
        length = r.u32();
    }
    if (length > r.remaining()) {
        warn(tag, "claims " + std::to_string(length) + " bytes, only " +
                      std::to_string(r.remaining()) + " remain");
        // Shortening the length hands over what is there, so the tag's reader can still use its
        // beginning. The next call then finds the end of the data.
        length = r.remaining();
    }
    // Must be noted before bytes() moves the position past the body.
    tag.bodyOffset = baseOffset + r.position();
    tag.body = r.bytes(length);
    return true;
}

// Used for the root and for sprites. `baseOffset` is where r's data starts in the file and serves
// only to give warnings true file offsets. Recursion stops one level down, because dispatch does
// not descend into a sprite tag found inside a sprite.
void MovieReader::readTimeline(Reader& r, Timeline& timeline, bool isRoot, std::size_t baseOffset) {
    Frame frame;
    Tag tag;
    while (nextTag(r, baseOffset, tag)) {
        // End finishes the timeline even if bytes remain after it.
        if (tag.code == tag::End) {
            timeline.hasEndTag = true;
            break;
        }
        if (tag.code == tag::ShowFrame) {
            timeline.frames.push_back(std::move(frame));
            // A moved-from frame has no guaranteed content, so it is replaced before tags of the
            // next frame are collected.
            frame = Frame{};
            continue;
        }
        dispatch(tag, frame, isRoot);
    }
    // Tags or labels after the last ShowFrame are kept as a frame of their own and flagged.
    // Definitions do not count here, as they never enter `frame`.
    if (!frame.tags.empty() || !frame.labels.empty()) {
        timeline.frames.push_back(std::move(frame));
        timeline.lastFrameUnterminated = true;
    }
}

void MovieReader::dispatch(const Tag& tag, Frame& frame, bool isRoot) {
    // A reader limited to this body means that leftover or misread bytes cannot shift the start of
    // the next tag.
    Reader r(tag.body);
    try {
        // Control tags come first because they are valid in sprites and in the root alike.
        if (readControlTag(tag, r, frame)) {
            return;
        }
        if (!isRoot) {
            if (tag.code == tag::DefineSprite || readDefinition(tag, r)) {
                warn(tag, "definition inside a sprite ignored");
            }
            return;
        }
        if (tag.code == tag::DefineSprite) {
            readSprite(tag, r);
            return;
        }
        if (!readDefinition(tag, r)) {
            // The result is dropped on purpose: a tag no reader knows passes without a warning.
            readMovieTag(tag, r);
        }
    } catch (const ReadError& e) {
        // An error costs only the current tag, since nextTag has already moved past its body.
        // Whatever the reader stored before the throw stays in the movie.
        warn(tag, e.what());
    } catch (const std::bad_alloc&) {
        warn(tag, "out of memory");
    } catch (const std::length_error&) {
        // Containers throw length_error when asked for more than they can ever hold, so it is
        // reported like a failed allocation.
        warn(tag, "out of memory");
    }
}

// Appends the tag to `frame` and returns true if it is one of the timeline's own. On false nothing
// has been read from `r`, so the next reader starts at the beginning of the body.
bool MovieReader::readControlTag(const Tag& tag, Reader& r, Frame& frame) {
    // The placement readers depend on the version, so the movie's header must be filled in before
    // the tags are read.
    const int version = movie_.header.version;
    switch (tag.code) {
    case tag::PlaceObject:
        frame.tags.emplace_back(readPlaceObject(r, 1, version));
        return true;
    case tag::PlaceObject2:
        frame.tags.emplace_back(readPlaceObject(r, 2, version));
        return true;
    case tag::PlaceObject3:
        frame.tags.emplace_back(readPlaceObject(r, 3, version));
        return true;
    case tag::RemoveObject: {
        RemoveObject remove;
        remove.characterId = r.u16();
        remove.depth = r.u16();
        frame.tags.emplace_back(remove);
        return true;
    }
    case tag::RemoveObject2:
        // This form names just a depth, so the character id stays empty.
        frame.tags.emplace_back(RemoveObject{r.u16(), std::nullopt});
        return true;
    case tag::DoAction:
        frame.tags.emplace_back(DoAction{toVector(r.rest())});
        return true;
    case tag::DoInitAction: {
        const std::uint16_t sprite = r.u16();
        frame.tags.emplace_back(DoInitAction{sprite, toVector(r.rest())});
        return true;
    }
    case tag::FrameLabel:
        frame.labels.push_back(r.string());
        return true;
    case tag::SetBackgroundColor: {
        const Rgba color = readRgb(r);
        // The first colour met becomes the movie's background, while later ones are still recorded
        // in their frames.
        if (!movie_.backgroundColor) {
            movie_.backgroundColor = color;
        }
        frame.tags.emplace_back(SetBackgroundColor{color});
        return true;
    }
    case tag::StartSound:
        // Only the sound's id is taken; the rest of the body is left unread.
        frame.tags.emplace_back(StartSound{r.u16()});
        return true;
    default:
        return false;
    }
}

void MovieReader::define(std::uint16_t id, Character&& character) {
    // try_emplace leaves an existing entry alone, so pointers to the first character and its
    // content stay good when an id comes twice.
    if (!movie_.characters.try_emplace(id, std::move(character)).second) {
        movie_.warnings.push_back("character " + std::to_string(id) +
                                  " defined again; the first definition is kept");
    }
}

void MovieReader::readSprite(const Tag& tag, Reader& r) {
    const std::uint16_t id = r.u16();
    Sprite sprite;
    sprite.timeline.headerFrameCount = r.u16();
    // The sprite's id and frame count take the first 4 bytes, so a 50-byte body holds 46 bytes of
    // tags. The size test keeps the unsigned subtraction from wrapping.
    sprite.timeline.streamBytes =
        static_cast<std::uint32_t>(tag.body.size() > 4 ? tag.body.size() - 4 : 0);
    // `r` counts from the start of the body, so the body's offset is the right base: with a body
    // at 100, the first inner tag is reported at 104.
    readTimeline(r, sprite.timeline, false, tag.bodyOffset);
    define(id, std::move(sprite));
}

// Returns true if the tag defines or completes a character. The 16-bit id comes first in these
// bodies and is read here, so the record readers start just after it.
bool MovieReader::readDefinition(const Tag& tag, Reader& r) {
    switch (tag.code) {
    case tag::DefineShape:
    case tag::DefineShape2:
    case tag::DefineShape3:
    case tag::DefineShape4: {
        const int version = tag.code == tag::DefineShape    ? 1
                            : tag.code == tag::DefineShape2 ? 2
                            : tag.code == tag::DefineShape3 ? 3
                                                            : 4;
        const std::uint16_t id = r.u16();
        define(id, readDefineShape(r, version));
        return true;
    }
    case tag::DefineMorphShape:
    case tag::DefineMorphShape2: {
        const std::uint16_t id = r.u16();
        define(id, readDefineMorphShape(r, tag.code == tag::DefineMorphShape ? 1 : 2));
        return true;
    }
    case tag::DefineFont: {
        const std::uint16_t id = r.u16();
        define(id, readDefineFont(r));
        return true;
    }
    case tag::DefineFont2:
    case tag::DefineFont3: {
        const std::uint16_t id = r.u16();
        define(id, readDefineFont2(r, tag.code == tag::DefineFont2 ? 2 : 3));
        return true;
    }
    case tag::DefineFontInfo:
    case tag::DefineFontInfo2: {
        const std::uint16_t id = r.u16();
        // These tags add to a font already in the dictionary and change it in place. An id that is
        // missing or belongs to another kind of character gives null, and the throw becomes a
        // warning in dispatch.
        auto it = movie_.characters.find(id);
        Font* font = it == movie_.characters.end() ? nullptr : std::get_if<Font>(&it->second);
        if (!font) {
            throw ReadError("font information for unknown font " + std::to_string(id));
        }
        readDefineFontInfo(r, *font, tag.code == tag::DefineFontInfo ? 1 : 2);
        return true;
    }
    case tag::DefineText:
    case tag::DefineText2: {
        const std::uint16_t id = r.u16();
        define(id, readDefineText(r, tag.code == tag::DefineText ? 1 : 2));
        return true;
    }
    case tag::DefineEditText: {
        const std::uint16_t id = r.u16();
        define(id, readDefineEditText(r));
        return true;
    }
    case tag::DefineButton:
    case tag::DefineButton2: {
        const std::uint16_t id = r.u16();
        define(id, readDefineButton(r, tag.code == tag::DefineButton ? 1 : 2));
        return true;
    }
    case tag::DefineButtonCxform: {
        const std::uint16_t id = r.u16();
        // As with font information, the button must have been defined earlier and is modified
        // where it stands.
        auto it = movie_.characters.find(id);
        Button* button = it == movie_.characters.end() ? nullptr : std::get_if<Button>(&it->second);
        if (!button) {
            throw ReadError("colour transform for unknown button " + std::to_string(id));
        }
        readDefineButtonCxform(r, *button);
        return true;
    }
    case tag::DefineSound:
    case tag::DefineVideoStream:
    case tag::DefineBinaryData:
    case tag::DefineFont4:
        // Only the id and the tag code are kept, so a lookup by id still finds an entry of a known
        // kind.
        define(r.u16(), OpaqueCharacter{tag.code});
        return true;
    default:
        return readBitmapDefinition(tag, r);
    }
}

void MovieReader::chargeBitmap(const Bitmap& bitmap) {
    const std::uint64_t pixels = bitmap.pixels.size();
    // Testing before subtracting keeps the unsigned allowance from wrapping. A refused bitmap uses
    // up nothing, so a smaller one later may still fit.
    if (pixels > bitmapPixelsLeft_) {
        throw ReadError("bitmaps of this movie exceed the memory allowed");
    }
    bitmapPixelsLeft_ -= pixels;
}

// Each case reads the id and decodes; charging and defining follow once for them all. Other tags
// leave through the default before that, so no empty bitmap is defined under id 0.
bool MovieReader::readBitmapDefinition(const Tag& tag, Reader& r) {
    Bitmap bitmap;
    std::uint16_t id = 0;
    switch (tag.code) {
    case tag::DefineBitsLossless:
    case tag::DefineBitsLossless2:
        id = r.u16();
        bitmap = decodeLossless(r, tag.code == tag::DefineBitsLossless ? 1 : 2);
        break;
    case tag::DefineBits:
        id = r.u16();
        // DefineBits relies on the shared tables, which must therefore have been read by now.
        bitmap = decodeJpeg(r.rest(), movie_.jpegTables, {});
        break;
    case tag::DefineBitsJpeg2:
        id = r.u16();
        bitmap = decodeJpeg(r.rest(), {}, {});
        break;
    case tag::DefineBitsJpeg3:
    case tag::DefineBitsJpeg4: {
        id = r.u16();
        const std::uint32_t alphaOffset = r.u32();
        if (tag.code == tag::DefineBitsJpeg4) {
            r.u16(); // deblocking strength: not applied
        }
        // The offset is the length of the image data, and what follows is alpha. If it says 500
        // with 300 bytes left, the image gets the 300 and the alpha is empty.
        const auto image = r.bytes(std::min<std::size_t>(alphaOffset, r.remaining()));
        bitmap = decodeJpeg(image, {}, r.rest());
        break;
    }
    default:
        return false;
    }
    chargeBitmap(bitmap);
    define(id, std::move(bitmap));
    return true;
}

bool MovieReader::readMovieTag(const Tag& tag, Reader& r) {
    switch (tag.code) {
    case tag::JpegTables:
        // The first tables with any content win; later ones are ignored.
        if (movie_.jpegTables.empty()) {
            movie_.jpegTables = toVector(r.rest());
        }
        return true;
    case tag::FileAttributes: {
        // Flags of 0x19, for example, set hasMetadata, actionScript3 and useNetwork.
        const std::uint8_t flags = r.u8();
        movie_.attributes.present = true;
        movie_.attributes.useDirectBlit = (flags & 0x40) != 0;
        movie_.attributes.useGpu = (flags & 0x20) != 0;
        movie_.attributes.hasMetadata = (flags & 0x10) != 0;
        movie_.attributes.actionScript3 = (flags & 0x08) != 0;
        movie_.attributes.useNetwork = (flags & 0x01) != 0;
        return true;
    }
    case tag::ExportAssets: {
        const unsigned count = r.u16();
        for (unsigned i = 0; i < count; ++i) {
            const std::uint16_t id = r.u16();
            const std::string name = r.string();
            // emplace keeps the first entry for a name in both maps, so the id and the frame come
            // from the same export.
            movie_.exports.emplace(name, id);
            // Frames are stored at their ShowFrame, so the count of finished ones is the 0-based
            // index of the current one: after two ShowFrames it is 2.
            movie_.exportFrames.emplace(name, static_cast<int>(movie_.timeline.frames.size()));
        }
        return true;
    }
    case tag::ImportAssets:
    case tag::ImportAssets2: {
        const std::string url = r.string();
        if (tag.code == tag::ImportAssets2) {
            // The second form has two more bytes between the URL and the count.
            r.skip(2);
        }
        const unsigned count = r.u16();
        for (unsigned i = 0; i < count; ++i) {
            const std::uint16_t id = r.u16();
            // Braced initialisers run left to right, so the name is read after the id, as stored.
            movie_.imports.push_back({url, id, r.string()});
        }
        return true;
    }
    default:
        return false; // a tag this engine does not use
    }
}

} // namespace swf
