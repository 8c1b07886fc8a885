#pragma once
// Little-endian reads bounded by one action's payload; reading past the end
// yields zeros and empty strings, never more bytes.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace swf::avm1 {

class ActionStream {
  public:
    explicit ActionStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t position() const { return pos_; }

    std::uint8_t u8() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    std::uint16_t u16() {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t{u16()} << 16);
    }
    float f32() {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Push's doubles: two little-endian words, the high one first.
    double f64() {
        const std::uint64_t high = u32();
        const std::uint64_t bits = (high << 32) | u32();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string string() {
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != 0)
            ++pos_;
        std::string s(reinterpret_cast<const char*>(bytes_.data()) + start, pos_ - start);
        if (pos_ < bytes_.size())
            ++pos_;
        return s;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace swf::avm1
