#pragma once
// One font file opened with FreeType; outlines are converted on first use
// and kept.

#include "swf/text/FontFace.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace swf::text {

class FreetypeFace final : public FontFace {
  public:
    // Null when the file cannot be read as a scalable font.
    static std::unique_ptr<FreetypeFace> open(const std::string& path, int index);
    ~FreetypeFace() override;

    std::optional<std::uint32_t> glyphFor(char32_t c) const override;
    double advance(std::uint32_t glyph) const override;
    double kerning(char32_t left, char32_t right) const override;
    const Shape* outline(std::uint32_t glyph) const override;

  private:
    FreetypeFace() = default;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    mutable std::mutex mutex_; // FreeType faces are not safe to share across threads
    mutable std::unordered_map<std::uint32_t, Shape> outlines_;
    mutable std::unordered_map<std::uint32_t, double> advances_;
};

} // namespace swf::text
