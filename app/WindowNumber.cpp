/*
 * Converts the text by one of two routes: hex digits after a "0x" prefix when the form allows
 * them, otherwise StrToInt.
 */
#include "app/WindowNumber.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <charconv>
#include <cstdint>

namespace {

bool HasHexPrefix(const std::string& text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

HWND HexWindow(const std::string& text) {
    std::uint32_t value = 0;
    const char* first = text.data() + 2;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value, 16);
    // Both tests are needed: "0x12g" stops early at the "g", while "0x100000000" is all digits but
    // exceeds 32 bits.
    if (error != std::errc() || end != last) {
        throw EConvertError("'" + text + "' is not a valid window id");
    }
    return static_cast<HWND>(value);
}

} // namespace

HWND WindowFromNumber(const std::string& text, WindowNumberForm form) {
    if (form == WindowNumberForm::DecimalOrHex && HasHexPrefix(text)) {
        return HexWindow(text);
    }
    return static_cast<HWND>(static_cast<std::uint32_t>(StrToInt(text)));
}
