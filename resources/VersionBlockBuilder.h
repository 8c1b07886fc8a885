#pragma once

// Builds a VS_VERSIONINFO block at compile time: the binary layout Windows keeps in a
// module's version resource (16-bit little-endian lengths, UTF-16 keys, every item
// aligned to 4 bytes).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glimmer::resources {

struct FixedFileInfo {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
};

struct VersionString {
    std::string_view key;
    std::string_view value;
};

template <std::size_t Capacity> class VersionBlockBuilder {
  public:
    constexpr std::size_t Size() const { return size_; }
    constexpr const std::array<std::uint8_t, Capacity>& Bytes() const { return bytes_; }

    // Opens an item: writes its header and key, returns where its length goes.
    constexpr std::size_t Open(std::string_view key, std::uint16_t valueLength, bool text) {
        Align();
        const std::size_t start = size_;
        Word(0);
        Word(valueLength);
        Word(text ? 1 : 0);
        WideString(key);
        Align();
        return start;
    }

    // Closes an item: its length runs to the current end, without trailing padding.
    constexpr void Close(std::size_t start) {
        const std::size_t length = size_ - start;
        bytes_[start] = static_cast<std::uint8_t>(length & 0xFF);
        bytes_[start + 1] = static_cast<std::uint8_t>(length >> 8);
    }

    constexpr void Word(std::uint16_t value) {
        Byte(static_cast<std::uint8_t>(value & 0xFF));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }

    constexpr void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }

    // ASCII text as UTF-16 with its terminator.
    constexpr void WideString(std::string_view text) {
        for (char c : text) {
            Word(static_cast<std::uint16_t>(static_cast<unsigned char>(c)));
        }
        Word(0);
    }

    constexpr void Align() {
        while (size_ % 4 != 0) {
            Byte(0);
        }
    }

  private:
    constexpr void Byte(std::uint8_t value) { bytes_[size_++] = value; }

    std::array<std::uint8_t, Capacity> bytes_{};
    std::size_t size_ = 0;
};

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::uint16_t kFixedFileInfoSize = 52;

template <std::size_t Capacity, std::size_t StringCount>
constexpr VersionBlockBuilder<Capacity>
BuildVersionBlock(const FixedFileInfo& version, std::uint16_t language, std::uint16_t codePage,
                  std::string_view tableKey,
                  const std::array<VersionString, StringCount>& strings) {
    VersionBlockBuilder<Capacity> block;
    const std::size_t root = block.Open("VS_VERSION_INFO", kFixedFileInfoSize, false);
    const std::uint32_t versionHigh = (std::uint32_t{version.major} << 16) | version.minor;
    const std::uint32_t versionLow = (std::uint32_t{version.release} << 16) | version.build;
    block.Dword(kFixedFileInfoSignature);
    block.Dword(0x00010000); // structure version 1.0
    block.Dword(versionHigh);
    block.Dword(versionLow);
    block.Dword(versionHigh); // product version
    block.Dword(versionLow);
    block.Dword(0x3F);    // file flags mask
    block.Dword(0);       // file flags
    block.Dword(0x40004); // 32-bit Windows on NT
    block.Dword(1);       // an application
    block.Dword(0);       // no subtype
    block.Dword(0);       // no date
    block.Dword(0);

    const std::size_t stringInfo = block.Open("StringFileInfo", 0, true);
    const std::size_t table = block.Open(tableKey, 0, true);
    for (const VersionString& entry : strings) {
        const auto characters = static_cast<std::uint16_t>(entry.value.size() + 1);
        const std::size_t item = block.Open(entry.key, characters, true);
        block.WideString(entry.value);
        block.Close(item);
    }
    block.Close(table);
    block.Close(stringInfo);

    const std::size_t varInfo = block.Open("VarFileInfo", 0, true);
    const std::size_t translation = block.Open("Translation", 4, false);
    block.Word(language);
    block.Word(codePage);
    block.Close(translation);
    block.Close(varInfo);
    block.Close(root);
    return block;
}

} // namespace glimmer::resources
