#pragma once
// A rectangle of a rendered picture's pixels: columns [left, right) of rows
// [top, bottom).

#include <algorithm>
#include <cstdint>

namespace swf {

struct PictureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    std::int64_t area() const {
        return empty() ? 0 : std::int64_t{width()} * std::int64_t{height()};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    PictureRect unite(const PictureRect& other) const {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    // Wider by the given pixels on each side; an empty one stays empty.
    PictureRect grownBy(int byLeft, int byTop, int byRight, int byBottom) const {
        if (empty())
            return *this;
        return {left - byLeft, top - byTop, right + byRight, bottom + byBottom};
    }
    PictureRect grownBy(int by) const { return grownBy(by, by, by, by); }
    PictureRect intersect(const PictureRect& other) const {
        const PictureRect cut{std::max(left, other.left), std::max(top, other.top),
                              std::min(right, other.right), std::min(bottom, other.bottom)};
        return cut.empty() ? PictureRect{} : cut;
    }
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

} // namespace swf
