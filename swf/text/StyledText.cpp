/*
 * Stores text as code points beside an array of style indices of equal length, so index i means
 * the same character in both. Edits must change the two arrays alike. Styles stay in the table
 * when their characters go, because removing one would shift the indices of the rest; only clear()
 * drops them.
 */
#include "swf/text/StyledText.h"

#include "swf/text/Utf8.h"

#include <algorithm>

namespace swf::text {

std::uint32_t StyledText::styleIndex(const TextStyle& style) {
    // Fields hold few distinct styles; looking back from the newest is quick.
    for (std::size_t i = styles_.size(); i-- > 0;)
        if (styles_[i] == style)
            return static_cast<std::uint32_t>(i);
    styles_.push_back(style);
    return static_cast<std::uint32_t>(styles_.size() - 1);
}

void StyledText::append(std::u32string_view chars, const TextStyle& style) {
    if (chars.empty())
        return;
    const std::uint32_t index = styleIndex(style);
    chars_.append(chars);
    styleOf_.insert(styleOf_.end(), chars.size(), index);
}

void StyledText::clear() {
    chars_.clear();
    styleOf_.clear();
    styles_.clear();
}

void StyledText::truncate(std::size_t length) {
    if (length >= chars_.size())
        return;
    chars_.resize(length);
    styleOf_.resize(length);
}

void StyledText::replace(std::size_t begin, std::size_t end, std::u32string_view chars,
                         const TextStyle& style) {
    // The end is clamped first, so a range past the text becomes an insertion at its end: with 5
    // characters, [7, 9) turns into [5, 5).
    end = std::min(end, chars_.size());
    begin = std::min(begin, end);
    const std::uint32_t index = styleIndex(style);
    chars_.replace(begin, end - begin, chars);
    styleOf_.erase(styleOf_.begin() + static_cast<std::ptrdiff_t>(begin),
                   styleOf_.begin() + static_cast<std::ptrdiff_t>(end));
    styleOf_.insert(styleOf_.begin() + static_cast<std::ptrdiff_t>(begin), chars.size(), index);
}

std::string StyledText::utf8() const {
    return encodeUtf8(chars_);
}

void StyledText::restyle(std::size_t begin, std::size_t end,
                         const std::function<void(TextStyle&)>& change) {
    end = std::min(end, chars_.size());
    for (std::size_t i = begin; i < end; ++i) {
        // Works on a copy, because the table entry may be shared with characters outside the
        // range.
        TextStyle style = styles_[styleOf_[i]];
        change(style);
        styleOf_[i] = styleIndex(style);
    }
}

} // namespace swf::text
