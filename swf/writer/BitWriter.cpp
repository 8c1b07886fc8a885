/*
 * Gathers bits in bitBuffer_ and moves them to data_ one full byte at a time. Byte-sized writes
 * call align() first, which pads a half-filled byte with zero bits, so bytes and bit fields can be
 * mixed freely. signedBits and unsignedBits give the field widths that callers pass to sb and ub.
 */
#include "swf/writer/BitWriter.h"

#include <cmath>

namespace swf {

void BitWriter::u8(std::uint8_t v) {
    align();
    data_.push_back(v);
}

void BitWriter::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void BitWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void BitWriter::fixed8(double v) {
    s16(static_cast<std::int16_t>(std::lround(v * 256.0)));
}

void BitWriter::bytes(std::span<const std::uint8_t> data) {
    align();
    data_.insert(data_.end(), data.begin(), data.end());
}

void BitWriter::string(std::string_view s) {
    align();
    data_.insert(data_.end(), s.begin(), s.end());
    data_.push_back(0);
}

// Only the low `bits` bits of value are written, so the width has to be chosen beforehand and be
// at most 32. A width of 0 writes nothing.
void BitWriter::ub(unsigned bits, std::uint32_t value) {
    for (unsigned i = bits; i > 0; --i) {
        const unsigned bit = (value >> (i - 1)) & 1u;
        bitBuffer_ = static_cast<std::uint8_t>(bitBuffer_ | (bit << (7 - bitCount_)));
        if (++bitCount_ == 8) {
            data_.push_back(bitBuffer_);
            bitBuffer_ = 0;
            bitCount_ = 0;
        }
    }
}

void BitWriter::sb(unsigned bits, std::int32_t value) {
    ub(bits, static_cast<std::uint32_t>(value));
}

void BitWriter::align() {
    if (bitCount_ > 0) {
        data_.push_back(bitBuffer_);
        bitBuffer_ = 0;
        bitCount_ = 0;
    }
}

// The swap leaves data_ empty, so the writer can start afresh afterwards.
std::vector<std::uint8_t> BitWriter::take() {
    align();
    std::vector<std::uint8_t> out;
    out.swap(data_);
    return out;
}

unsigned signedBits(std::initializer_list<std::int32_t> values) {
    unsigned bits = 0;
    for (const std::int32_t v : values) {
        // A value v needs the bits of max(v, ~v) plus a sign bit.
        const std::uint32_t magnitude = static_cast<std::uint32_t>(v < 0 ? ~v : v);
        const unsigned need = unsignedBits(magnitude) + 1;
        // Zeros alone give a width of 0. Otherwise the sign bit counts: -1 needs 1 bit, 1 needs 2.
        if (v != 0 && need > bits) {
            bits = need;
        }
    }
    return bits;
}

unsigned unsignedBits(std::uint32_t value) {
    unsigned bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

} // namespace swf
