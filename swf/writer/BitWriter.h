#pragma once
// Little-endian bytes and packed bit fields, the inverse of the format reader.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace swf {

class BitWriter {
  public:
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void s16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void fixed8(double v);
    void bytes(std::span<const std::uint8_t> data);
    // Zero-terminated.
    void string(std::string_view s);

    // Bit fields, most significant bit first; byte writes flush them first.
    void ub(unsigned bits, std::uint32_t value);
    void sb(unsigned bits, std::int32_t value);
    void flag(bool value) { ub(1, value ? 1 : 0); }
    void align();

    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t> take();
    std::size_t size() const { return data_.size(); }

  private:
    std::vector<std::uint8_t> data_;
    std::uint8_t bitBuffer_ = 0;
    unsigned bitCount_ = 0; // bits already placed in bitBuffer_
};

// Bits a signed field needs to hold every value given.
unsigned signedBits(std::initializer_list<std::int32_t> values);
unsigned unsignedBits(std::uint32_t value);

} // namespace swf
