#include "swf/player/TextFieldCaret.h"

#include <algorithm>
#include <cmath>

namespace swf {

std::size_t lineIndexOf(const TextField& field, std::size_t index) {
    const auto& lines = field.layout().lines;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (index >= lines[i].first && index < lines[i].end)
            return i;
    return lines.size() - 1;
}

std::size_t lineEnd(const TextField& field, const text::LaidLine& line) {
    std::size_t end = line.end;
    const auto& chars = field.content().chars();
    if (end > line.first && end <= chars.size() &&
        (chars[end - 1] == U'\r' || chars[end - 1] == U'\n'))
        --end;
    return end;
}

CaretSpot caretSpot(const TextField& field, std::size_t index) {
    const text::TextLayout& laid = field.layout();
    const std::size_t line = lineIndexOf(field, index);
    const text::LaidLine& laidLine = laid.lines[line];
    // Past the last character of its line, typing goes where the line ends.
    const bool inside = index < lineEnd(field, laidLine) && index < laid.charLeft.size();
    return {line, inside ? laid.charLeft[index] : laidLine.left + laidLine.width};
}

std::optional<Rect> caretBox(const TextField& field, const Matrix& toDevice) {
    const TextField::Selection& selection = field.selection();
    if (!field.settings().editable || selection.begin != selection.end)
        return std::nullopt;
    const CaretSpot spot = caretSpot(field, selection.end);
    const auto shownLine = static_cast<int>(spot.line) + 1;
    if (shownLine < field.scroll() || shownLine > field.bottomScroll())
        return std::nullopt;
    const auto& lines = field.layout().lines;
    const text::LaidLine& line = lines[spot.line];
    const std::size_t topLine = std::min(static_cast<std::size_t>(field.scroll() - 1), spot.line);
    const double scrollY = lines[topLine].top - lines[0].top;
    const Rect box = field.bounds();
    const double x = box.xMin + spot.x - field.hscroll() * double{kTwipsPerPixel};
    const double y = box.yMin + line.top - scrollY;
    double left = 0, top = 0, unused = 0, bottom = 0;
    toDevice.apply(x, y, left, top);
    toDevice.apply(x, y + line.ascent + line.descent, unused, bottom);
    // Scrolled text may put the caret outside the box, where it never shows.
    double boxLeft = 0, boxRight = 0;
    toDevice.apply(box.xMin, box.yMin, boxLeft, unused);
    toDevice.apply(box.xMax, box.yMin, boxRight, unused);
    if (left < std::min(boxLeft, boxRight) - 1.0 || left > std::max(boxLeft, boxRight))
        return std::nullopt;
    const auto column = static_cast<Twips>(std::floor(left)) * kTwipsPerPixel;
    return Rect{column, column + kTwipsPerPixel, static_cast<Twips>(top * kTwipsPerPixel),
                static_cast<Twips>(bottom * kTwipsPerPixel)};
}

void scrollToCaret(TextField& field) {
    const CaretSpot spot = caretSpot(field, field.selection().end);
    const auto shownLine = static_cast<int>(spot.line) + 1;
    if (shownLine < field.scroll())
        field.setScroll(shownLine);
    else if (shownLine > field.bottomScroll())
        field.setScroll(field.scroll() + shownLine - field.bottomScroll());
    const Rect box = field.bounds();
    const double shownFrom = field.hscroll() * double{kTwipsPerPixel} + text::kGutter;
    const double shownTo = shownFrom + (box.xMax - box.xMin) - 2.0 * text::kGutter;
    if (spot.x < shownFrom)
        field.setHScroll(static_cast<int>(std::floor((spot.x - text::kGutter) / kTwipsPerPixel)));
    else if (spot.x > shownTo)
        field.setHScroll(static_cast<int>(
            std::ceil((spot.x - (box.xMax - box.xMin) + text::kGutter) / kTwipsPerPixel)));
}

const TextField* focusedField(const FocusState& focus) {
    const TextField* field = nullptr;
    if (focus.target.kind == FocusTarget::Kind::Field && !focus.target.empty())
        field = focus.target.field.lock().get(); // its clip keeps it while the frame draws
    return field;
}

} // namespace swf
