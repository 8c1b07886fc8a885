#pragma once
// Bounds-checked reading of little-endian bytes and packed bit fields.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace swf {

// Thrown when a record runs past the end of its data or breaks a rule of the
// format. Tag readers let it escape; the tag loop turns it into a warning.
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    // 8.8 and 16.16 fixed point as plain numbers.
    double fixed8() { return s16() / 256.0; }
    double fixed16() { return s32() / 65536.0; }
    std::uint32_t encodedU32();
    // A zero-terminated string; a missing terminator ends it at the data end.
    std::string string();
    std::span<const std::uint8_t> bytes(std::size_t count);
    std::span<const std::uint8_t> rest();
    void skip(std::size_t count) { bytes(count); }
    // A reader over the next `count` bytes, which this reader skips.
    Reader sub(std::size_t count) { return Reader(bytes(count)); }

    // Bit fields, most significant bit first. Byte reads realign first.
    std::uint32_t ub(unsigned bits);
    std::int32_t sb(unsigned bits);
    double fb(unsigned bits) { return sb(bits) / 65536.0; }
    bool flag() { return ub(1) != 0; }
    void align() { bitCount_ = 0; }

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

  private:
    void need(std::size_t count) const;

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint8_t bitBuffer_ = 0;
    unsigned bitCount_ = 0; // unread bits left in bitBuffer_
};

} // namespace swf
