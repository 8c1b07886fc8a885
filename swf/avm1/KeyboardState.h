#pragma once
// What the host has told the script machine about the keyboard: which keys
// are down, which toggles are on, and the last key pressed or released.
// Nothing is down until the host reports a key.

#include <bitset>
#include <cstdint>

namespace swf::avm1 {

class KeyboardState {
  public:
    static constexpr int kKeyCodes = 256;
    static constexpr int kMainMouseButton = 1;

    void press(int code, std::uint32_t ascii) {
        if (!valid(code))
            return;
        if (!down_[code])
            toggled_.flip(code);
        down_.set(code);
        lastCode_ = code;
        lastAscii_ = ascii;
    }
    // A key let go becomes the last key, as scripts see it in onKeyUp.
    void release(int code, std::uint32_t ascii = 0) {
        if (!valid(code))
            return;
        down_.reset(code);
        lastCode_ = code;
        lastAscii_ = ascii;
    }

    // Mouse buttons are down as keys (1 the main one, 2 the right, 4 the
    // middle) without becoming the last key.
    void holdMouseButton(int code, bool down) {
        if (valid(code))
            down_.set(static_cast<std::size_t>(code), down);
    }

    bool isDown(int code) const { return valid(code) && down_[code]; }
    // Caps lock and its kin: on after an odd number of presses.
    bool isToggled(int code) const { return valid(code) && toggled_[code]; }
    int lastCode() const { return lastCode_; }
    std::uint32_t lastAscii() const { return lastAscii_; }

  private:
    static bool valid(int code) { return code >= 0 && code < kKeyCodes; }

    std::bitset<kKeyCodes> down_;
    std::bitset<kKeyCodes> toggled_;
    int lastCode_ = 0;
    std::uint32_t lastAscii_ = 0;
};

} // namespace swf::avm1
