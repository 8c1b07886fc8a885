#pragma once

// The dialog's number texts.

#include <cstdint>
#include <string>
#include <string_view>

// The number at the start of a typed text, read as the C library's atol reads
// it: leading white space, an optional sign, then decimal digits up to the
// first other character; no digits give 0. Values beyond 32 bits saturate.
std::int32_t LeadingNumber(std::string_view text);

// A frame number in six digits with leading zeros; longer numbers in full.
std::string FrameText(int frame);
