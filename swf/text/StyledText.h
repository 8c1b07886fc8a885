#pragma once
// The content of a text field: code points, each with its style. Styles are
// kept once in a table; characters refer to them by index.

#include "swf/text/TextStyle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace swf::text {

class StyledText {
  public:
    StyledText() = default;
    StyledText(std::u32string_view chars, const TextStyle& style) { append(chars, style); }

    void append(std::u32string_view chars, const TextStyle& style);
    void clear();
    // Drops the characters from `length` on.
    void truncate(std::size_t length);
    // Puts `chars` in `style` where [begin, end) was.
    void replace(std::size_t begin, std::size_t end, std::u32string_view chars,
                 const TextStyle& style);

    std::size_t size() const { return chars_.size(); }
    bool empty() const { return chars_.empty(); }
    const std::u32string& chars() const { return chars_; }
    char32_t at(std::size_t i) const { return chars_[i]; }
    const TextStyle& styleAt(std::size_t i) const { return styles_[styleOf_[i]]; }
    std::string utf8() const;

    // Runs `change` on the style of every character in [begin, end).
    void restyle(std::size_t begin, std::size_t end, const std::function<void(TextStyle&)>& change);

  private:
    std::uint32_t styleIndex(const TextStyle& style);

    std::u32string chars_;
    std::vector<std::uint32_t> styleOf_;
    std::vector<TextStyle> styles_;
};

} // namespace swf::text
