/*
 * Finds where a field's typing caret stands and scrolls the field to it. A text index first
 * becomes a line and an x across the unscrolled layout; caretBox then takes off the scroll shift
 * and maps the spot to the device, while scrollToCaret compares the same spot with the part in
 * view. Nothing is kept between calls: the field is asked for its layout and scroll values each
 * time.
 */
#include "swf/player/TextFieldCaret.h"

#include <algorithm>
#include <cmath>

namespace swf {

std::size_t lineIndexOf(const TextField& field, std::size_t index) {
    const auto& lines = field.layout().lines;
    // The last line is left out of the search because it answers for whatever the others do not
    // hold, such as the index just past the text. The layout must have at least one line.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (index >= lines[i].first && index < lines[i].end)
            return i;
    return lines.size() - 1;
}

CaretSpot caretSpot(const TextField& field, std::size_t index) {
    const text::TextLayout& laid = field.layout();
    const std::size_t line = lineIndexOf(field, index);
    const text::LaidLine& laidLine = laid.lines[line];
    // Past the last character of its line, typing goes where the line ends.
    const bool inside = index < field.lineEnd(laidLine) && index < laid.charLeft.size();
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
    const text::LaidLine& line = field.layout().lines[spot.line];
    const TextField::ScrollShift shift = field.scrollShift();
    const Rect box = field.bounds();
    const double x = box.xMin + spot.x - shift.x;
    const double y = box.yMin + line.top - shift.y;
    double left = 0, top = 0, unused = 0, bottom = 0;
    toDevice.apply(x, y, left, top);
    toDevice.apply(x, y + line.ascent + line.descent, unused, bottom);
    // Scrolled text may put the caret outside the box, where it never shows.
    double boxLeft = 0, boxRight = 0;
    // A mirroring matrix swaps the box's edges on the device, so the test below orders them first.
    toDevice.apply(box.xMin, box.yMin, boxLeft, unused);
    toDevice.apply(box.xMax, box.yMin, boxRight, unused);
    if (left < std::min(boxLeft, boxRight) - 1.0 || left > std::max(boxLeft, boxRight))
        return std::nullopt;
    // A left of 12.7 device pixels falls in pixel 12, so the box runs from 12 to 13 times
    // kTwipsPerPixel.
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
    const double shownFrom = field.scrollShift().x + text::kGutter;
    const double shownTo = shownFrom + (box.xMax - box.xMin) - 2.0 * text::kGutter;
    // Scroll is set in whole pixels, so it rounds down going left and up going right; rounding the
    // other way could leave the caret just out of view.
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
