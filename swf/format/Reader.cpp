/*
 * Reads little-endian numbers, strings and bit fields from a span it does not own. Byte and bit
 * reads share one position: ub buffers a byte and moves pos_ past it at once, so align only has to
 * drop the leftover bits.
 */
#include "swf/format/Reader.h"

#include <cstring>

namespace swf {

// Comparing with remaining() avoids the wraparound that pos_ + count could suffer for a huge
// count.
void Reader::need(std::size_t count) const {
    if (count > remaining()) {
        throw ReadError("record runs past the end of its data");
    }
}

std::uint8_t Reader::u8() {
    align();
    need(1);
    return data_[pos_++];
}

std::uint16_t Reader::u16() {
    align();
    need(2);
    const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t Reader::u32() {
    align();
    need(4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
    }
    pos_ += 4;
    return v;
}

float Reader::f32() {
    const std::uint32_t bits = u32();
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Seven bits per byte, lowest group first, for at most five bytes: E5 8E 26 gives 0x65 + (0x0E <<
// 7) + (0x26 << 14) = 624485.
std::uint32_t Reader::encodedU32() {
    std::uint32_t value = 0;
    for (unsigned shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = u8();
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    return value;
}

std::string Reader::string() {
    align();
    std::string s;
    while (pos_ < data_.size()) {
        const auto c = static_cast<char>(data_[pos_++]);
        if (c == '\0') {
            break;
        }
        s.push_back(c);
    }
    return s;
}

std::span<const std::uint8_t> Reader::bytes(std::size_t count) {
    align();
    need(count);
    auto out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
}

std::span<const std::uint8_t> Reader::rest() {
    return bytes(remaining());
}

// Collects bits across byte borders. From a fresh byte 0xB4, ub(5) takes 10110 = 22 and leaves
// three bits for the next call.
std::uint32_t Reader::ub(unsigned bits) {
    if (bits > 32) {
        throw ReadError("bit field wider than 32 bits");
    }
    std::uint64_t value = 0;
    while (bits > 0) {
        if (bitCount_ == 0) {
            need(1);
            bitBuffer_ = data_[pos_++];
            bitCount_ = 8;
        }
        const unsigned take = bits < bitCount_ ? bits : bitCount_;
        const unsigned shift = bitCount_ - take;
        const unsigned mask = (1u << take) - 1u;
        value = (value << take) | ((bitBuffer_ >> shift) & mask);
        bitCount_ -= take;
        bits -= take;
    }
    return static_cast<std::uint32_t>(value);
}

std::int32_t Reader::sb(unsigned bits) {
    if (bits == 0) {
        return 0;
    }
    const std::uint32_t raw = ub(bits);
    // Copies the sign bit upward: the five bits 10110 become 22 - 32 = -10. Width 32 needs no
    // extension, and shifting by 32 would be undefined.
    if (bits < 32 && (raw & (1u << (bits - 1))) != 0) {
        return static_cast<std::int32_t>(raw | ~((1u << bits) - 1u));
    }
    return static_cast<std::int32_t>(raw);
}

} // namespace swf
