#pragma once
// Writes movie files tag by tag: fixtures for tests, demo movies.

#include "swf/format/Bitmap.h"
#include "swf/format/Button.h"
#include "swf/format/EditText.h"
#include "swf/format/Font.h"
#include "swf/format/MorphShape.h"
#include "swf/format/Shape.h"
#include "swf/format/Text.h"
#include "swf/format/Timeline.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace swf {

// The control tags of one timeline (the root or a sprite), in call order.
class TimelineWriter {
  public:
    // PlaceObject2, or PlaceObject3 when the record uses its fields
    // (class name, filters, blend mode, bitmap caching, visibility, background).
    TimelineWriter& place(const PlaceObject& p);
    // Shorthand: a new character at a depth.
    TimelineWriter& place(std::uint16_t characterId, std::uint16_t depth,
                          const Matrix& matrix = Matrix{});
    TimelineWriter& remove(std::uint16_t depth); // RemoveObject2
    TimelineWriter& doAction(const std::vector<std::uint8_t>& actions);
    TimelineWriter& doInitAction(std::uint16_t spriteId, const std::vector<std::uint8_t>& actions);
    TimelineWriter& frameLabel(const std::string& label);
    TimelineWriter& setBackground(Rgba color);
    TimelineWriter& showFrame();
    // Any tag as given; `longHeader` forces the six-byte header.
    TimelineWriter& rawTag(std::uint16_t code, std::span<const std::uint8_t> body,
                           bool longHeader = false);
    // Raw bytes, for streams that break the rules on purpose.
    TimelineWriter& rawBytes(std::span<const std::uint8_t> bytes);

    int frameCount() const { return frames_; }
    const std::vector<std::uint8_t>& tags() const { return tags_; }

  private:
    std::vector<std::uint8_t> tags_;
    int frames_ = 0;
};

struct MovieOptions {
    std::uint8_t version = 10;
    int width = 550; // pixels
    int height = 400;
    double frameRate = 24.0;
    bool compress = false; // zlib (CWS) when set
    // The header's frame count; the number of ShowFrame tags when absent.
    std::optional<std::uint16_t> headerFrameCount;
    bool endTag = true;
    bool fileAttributes = true; // FileAttributes first (version 8 and up)
};

class MovieWriter : public TimelineWriter {
  public:
    explicit MovieWriter(MovieOptions options = {});

    // Character ids count up from 1; define* take the next one unless given.
    std::uint16_t nextId() const { return nextId_; }

    std::uint16_t defineShape(const Shape& shape, int shapeVersion = 0); // 0: the least it needs
    std::uint16_t defineMorphShape(const MorphShape& morph, int morphVersion = 1);
    // Premultiplied 0xAARRGGBB pixels; DefineBitsLossless2 when `alpha`,
    // else DefineBitsLossless (alpha bytes ignored).
    std::uint16_t defineBitmap(const Bitmap& bitmap, bool alpha = true);
    std::uint16_t defineSprite(const TimelineWriter& sprite,
                               std::optional<std::uint16_t> headerFrameCount = std::nullopt);
    std::uint16_t defineFont(const Font& font, int fontVersion = 3); // DefineFont2 or 3
    std::uint16_t defineText(const Text& text, int textVersion = 2);
    std::uint16_t defineEditText(const EditText& text);
    std::uint16_t defineButton(const Button& button); // DefineButton2
    void exportAsset(std::uint16_t id, const std::string& name);

    std::vector<std::uint8_t> bytes() const;
    // False when the file cannot be written.
    bool writeFile(const std::filesystem::path& path) const;

  private:
    std::uint16_t takeId() { return nextId_++; }

    MovieOptions options_;
    std::uint16_t nextId_ = 1;
};

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

} // namespace swf
