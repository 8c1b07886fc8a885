/*
 * Reads a module's version block and answers queries on it. The block is a tree of length-prefixed
 * items, which ParseItem decodes one at a time and bounds by the enclosing item.
 * GetFileVersionInfoA fills the caller's buffer with the block followed by an equally large half
 * of narrow texts, and VerQueryValueA walks the first half and returns pointers into either one. A
 * buffer must therefore be filled by GetFileVersionInfoA before it is queried.
 */
#include "platform/VersionInfo.h"

#include "platform/ModuleSection.h"
#include "resources/VersionBlock.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 6;

// Rounds up to a multiple of 4, so 13 becomes 16 and 16 stays. Offsets count from the start of the
// block.
std::size_t AlignUp(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

// Low byte first, read bytewise so that the offset needs no alignment. The caller checks that both
// bytes are in range.
std::uint16_t WordAt(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// One node of the block: header, UTF-16 key, value, then child nodes up to its end.
struct Item {
    std::size_t end = 0;
    std::string key; // the UTF-16 key narrowed to ASCII
    bool text = false;
    std::size_t valueOffset = 0;
    std::size_t valueBytes = 0;
    std::uint16_t valueLength = 0;
    std::size_t children = 0;
};

// Returns nothing when the header, the stated length or the key does not fit below the limit. On
// success, end never passes the limit, so children can be bounded by their parent's end.
std::optional<Item> ParseItem(const std::uint8_t* bytes, std::size_t at, std::size_t limit) {
    if (at + kHeaderSize > limit) {
        return std::nullopt;
    }
    const std::size_t length = WordAt(bytes, at);
    // The minimum length also guarantees progress: an item of length 0 would keep the sibling
    // loops at the same offset forever.
    if (length < kHeaderSize || at + length > limit) {
        return std::nullopt;
    }
    Item item;
    item.end = at + length;
    item.valueLength = WordAt(bytes, at + 2);
    item.text = WordAt(bytes, at + 4) == 1;
    std::size_t cursor = at + kHeaderSize;
    while (true) {
        // A key without its terminating zero must not run on into the next item.
        if (cursor + 2 > item.end) {
            return std::nullopt;
        }
        const std::uint16_t unit = WordAt(bytes, cursor);
        cursor += 2;
        if (unit == 0) {
            break;
        }
        item.key.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    item.valueOffset = AlignUp(cursor);
    // Text lengths count 16-bit units and binary lengths count bytes, so a text length of 5 means
    // 10 bytes.
    item.valueBytes = item.text ? std::size_t{item.valueLength} * 2 : item.valueLength;
    if (item.valueOffset + item.valueBytes > item.end) {
        // Some tools count text values in bytes; accept what fits.
        item.valueBytes = item.end > item.valueOffset ? item.end - item.valueOffset : 0;
    }
    // May lie at or past the end, in which case the item has no children and the loops over them
    // do not start.
    item.children = AlignUp(item.valueOffset + item.valueBytes);
    return item;
}

bool SameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Searches direct children only, ignoring ASCII case. A malformed child ends the search, since the
// next sibling's offset depends on its length.
std::optional<Item> FindChild(const std::uint8_t* bytes, const Item& parent,
                              const std::string& key) {
    std::size_t at = parent.children;
    while (at < parent.end) {
        const auto child = ParseItem(bytes, at, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (SameKey(child->key, key)) {
            return child;
        }
        at = AlignUp(child->end);
    }
    return std::nullopt;
}

// Empty parts are dropped, so a lone backslash gives no keys and the query stays at the root item.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

// The block read from the module, checked to be at least one whole root item.
std::optional<std::vector<std::uint8_t>> ReadBlock(LPCSTR path) {
    if (path == nullptr) {
        return std::nullopt;
    }
    auto block = glimmer::ReadModuleSection(path, glimmer::resources::kVersionSectionName);
    if (!block || !ParseItem(block->data(), 0, block->size())) {
        return std::nullopt;
    }
    // Cuts off whatever follows the root item, so that the vector's size equals the length word
    // that VerQueryValueA later uses to find the second half.
    block->resize(WordAt(block->data(), 0));
    return block;
}

// Writes narrow copies of every text value into the second half of the buffer, at the
// same offset as the wide value in the first half, for VerQueryValueA to hand out.
void WriteNarrowCopies(std::uint8_t* buffer, const Item& item, std::size_t blockSize) {
    if (item.text && item.valueBytes > 0) {
        // Two wide bytes become one narrow byte: the unit at value offset 40 + 6 lands at
        // blockSize + 40 + 3. As the wide value ends within the block, its shorter copy stays
        // within the second half.
        for (std::size_t i = 0; i + 1 < item.valueBytes; i += 2) {
            const std::uint16_t unit = WordAt(buffer, item.valueOffset + i);
            buffer[blockSize + item.valueOffset + i / 2] =
                static_cast<std::uint8_t>(unit < 0x80 ? unit : '?');
        }
    }
    std::size_t at = item.children;
    while (at < item.end) {
        const auto child = ParseItem(buffer, at, item.end);
        if (!child) {
            return;
        }
        WriteNarrowCopies(buffer, *child, blockSize);
        at = AlignUp(child->end);
    }
}

} // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR path, LPDWORD handle) {
    if (handle != nullptr) {
        *handle = 0;
    }
    const auto block = ReadBlock(path);
    // Room for the block and for the narrow copies of its texts.
    return block ? static_cast<DWORD>(block->size() * 2) : 0;
}

// The block is read from the module again here, so nothing is carried over from the size call.
BOOL GetFileVersionInfoA(LPCSTR path, DWORD /*handle*/, DWORD length, LPVOID data) {
    const auto block = ReadBlock(path);
    // Less than the size asked for would leave no room for the narrow texts that
    // VerQueryValueA hands out.
    if (!block || data == nullptr || length < block->size() * 2) {
        return FALSE;
    }
    auto* buffer = static_cast<std::uint8_t*>(data);
    // The zero fill also terminates a narrow text whose stated length leaves out its ending zero.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, block->data(), block->size());
    WriteNarrowCopies(buffer, *ParseItem(buffer, 0, block->size()), block->size());
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr) {
        return FALSE;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The caller's buffer size is not passed in, so the root's length word supplies both the
    // parsing limit and the start of the narrow half.
    const std::size_t blockSize = WordAt(bytes, 0);
    auto item = ParseItem(bytes, 0, blockSize);
    for (const std::string& key : SplitPath(subBlock)) {
        if (!item) {
            return FALSE;
        }
        // Each key narrows the search to the children of the item found before it. A failed lookup
        // leaves item empty, which the next round or the test after the loop turns into FALSE.
        item = FindChild(bytes, *item, key);
    }
    // An item without a value, such as one that only groups children, counts as not found.
    if (!item || item->valueBytes == 0) {
        return FALSE;
    }
    if (item->text) {
        *buffer = const_cast<std::uint8_t*>(bytes + blockSize + item->valueOffset);
        *length = item->valueLength;
    } else {
        *buffer = const_cast<std::uint8_t*>(bytes + item->valueOffset);
        *length = static_cast<UINT>(item->valueBytes);
    }
    return TRUE;
}
