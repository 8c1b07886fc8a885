#pragma once
// Walks the tag stream of a movie body and fills a Movie.

#include "swf/format/Movie.h"
#include "swf/format/Reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace swf {

class MovieReader {
  public:
    MovieReader(Movie& movie, std::size_t fileBytes);

    // Reads tags up to End or the data end into `timeline`; the root also
    // takes definitions. Never throws on bad data: problems become warnings.
    void readTimeline(Reader& r, Timeline& timeline, bool isRoot, std::size_t baseOffset);

  private:
    struct Tag {
        std::uint16_t code = 0;
        std::size_t offset = 0;     // of the tag header in the uncompressed file
        std::size_t bodyOffset = 0; // of the tag body
        std::span<const std::uint8_t> body;
    };

    bool nextTag(Reader& r, std::size_t baseOffset, Tag& tag);
    void dispatch(const Tag& tag, Frame& frame, bool isRoot);
    bool readControlTag(const Tag& tag, Reader& r, Frame& frame);
    bool readDefinition(const Tag& tag, Reader& r);
    bool readBitmapDefinition(const Tag& tag, Reader& r);
    bool readMovieTag(const Tag& tag, Reader& r);
    void readSprite(const Tag& tag, Reader& r);
    void define(std::uint16_t id, Character&& character);
    void chargeBitmap(const Bitmap& bitmap);
    void warn(const Tag& tag, const std::string& problem);

    Movie& movie_;
    std::uint64_t bitmapPixelsLeft_;
};

} // namespace swf
