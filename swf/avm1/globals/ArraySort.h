#pragma once
// Array.prototype.sort and sortOn, and the option bits both take.

#include "swf/avm1/Value.h"

#include <cstdint>
#include <span>

namespace swf::avm1 {

class Vm;
class Object;

namespace sort_option {
inline constexpr std::uint32_t kCaseInsensitive = 1;
inline constexpr std::uint32_t kDescending = 2;
inline constexpr std::uint32_t kUniqueSort = 4;
inline constexpr std::uint32_t kReturnIndexedArray = 8;
inline constexpr std::uint32_t kNumeric = 16;
} // namespace sort_option

Value arraySort(Vm& vm, Object* self, std::span<const Value> args);
Value arraySortOn(Vm& vm, Object* self, std::span<const Value> args);

} // namespace swf::avm1
