#pragma once
// TextFormat objects as the text field methods and getTextExtent read them.

#include "swf/avm1/Value.h"
#include "swf/text/TextStyle.h"

#include <span>

namespace swf::avm1 {

class Object;
class Vm;

// Copies the properties `format` sets (not null, not undefined) into `style`.
void applyTextFormat(Vm& vm, Object* format, text::TextStyle& style);

// TextFormat.getTextExtent(text[, width]): how much room the text takes in
// this format, on one line or wrapped at `width` pixels.
Value getTextExtent(Vm& vm, Object* self, std::span<const Value> args);

} // namespace swf::avm1
