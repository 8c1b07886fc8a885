#include "swf/player/TextFieldCaret.h"

#include <cmath>

namespace swf {

std::optional<Rect> caretBox(const TextField& field, const Matrix& toDevice) {
    if (!field.settings().editable)
        return std::nullopt;
    const text::TextLayout& laid = field.layout();
    const text::LaidLine& line = laid.lines.back();
    const Rect box = field.bounds();
    // Typing goes after the last character, or where an empty line starts.
    const double x = line.left + line.width;
    double left = 0, top = 0, unused = 0, bottom = 0;
    toDevice.apply(box.xMin + x, box.yMin + line.top, left, top);
    toDevice.apply(box.xMin + x, box.yMin + line.top + line.ascent + line.descent, unused, bottom);
    const auto column = static_cast<Twips>(std::floor(left)) * kTwipsPerPixel;
    return Rect{column, column + kTwipsPerPixel, static_cast<Twips>(top * kTwipsPerPixel),
                static_cast<Twips>(bottom * kTwipsPerPixel)};
}

const TextField* focusedField(const FocusState& focus) {
    if (focus.target.kind != FocusTarget::Kind::Field || focus.target.empty())
        return nullptr;
    return focus.target.field.lock().get(); // its clip keeps it while the frame draws
}

} // namespace swf
