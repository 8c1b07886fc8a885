#pragma once
// Small helpers for native functions reading their arguments.

#include "swf/avm1/Value.h"

#include <span>

namespace swf::avm1 {

inline Value arg(std::span<const Value> args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

} // namespace swf::avm1
