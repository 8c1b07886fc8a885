#pragma once
// The rules of a TextField.StyleSheet object as a text field applies them.

#include "swf/avm1/Value.h"
#include "swf/text/StyleSheet.h"

#include <memory>

namespace swf::avm1 {

class Vm;

// The styles `sheet` holds now; null when it is not an object. Later changes
// to the sheet reach a field when it is given HTML or the sheet again.
std::shared_ptr<const text::StyleSheet> styleSheetRules(Vm& vm, const Value& sheet);

} // namespace swf::avm1
