/*
 * Finds a section of an ELF file by name and returns its bytes. ReadModuleSection takes the layout
 * from the file header, loads the section table and the name table, then walks the entries until a
 * name matches. File access goes through FileReader::Bytes, which refuses ranges outside the file,
 * and failures along the way come back as an empty optional.
 */
#include "platform/ModuleSection.h"

#include <fstream>

namespace glimmer {
namespace {

// Largest section accepted; a version block is a few kilobytes.
constexpr std::uint64_t kMaxSectionSize = 1u << 20;

class FileReader {
  public:
    explicit FileReader(const std::string& path) : file_(path, std::ios::binary) {
        if (file_) {
            file_.seekg(0, std::ios::end);
            size_ = static_cast<std::uint64_t>(file_.tellg());
        }
    }

    bool ok() const { return static_cast<bool>(file_); }

    // Reads exactly count bytes from offset, or returns nothing when the range leaves the file or
    // the read falls short.
    std::optional<std::vector<std::uint8_t>> Bytes(std::uint64_t offset, std::uint64_t count) {
        // Once offset is known to be within the file, size_ - offset cannot wrap, whereas offset +
        // count could for huge values.
        if (offset > size_ || count > size_ - offset) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(count);
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        if (!file_) {
            return std::nullopt;
        }
        return bytes;
    }

  private:
    std::ifstream file_;
    std::uint64_t size_ = 0;
};

// Assembles a little-endian number from its highest byte down: the bytes 34 12 (hex) give 0x1234.
// An index past the end throws from at().
std::uint64_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

struct ElfLayout {
    bool wide = false; // 64-bit
    std::uint64_t sectionTable = 0;
    std::uint64_t entrySize = 0;
    std::uint64_t entryCount = 0;
    std::uint64_t namesIndex = 0;
};

std::optional<ElfLayout> ReadLayout(FileReader& file) {
    const auto header = file.Bytes(0, 64);
    // Byte 5 must be 1, the ELF mark for little-endian data. The 64 bytes asked for are the size
    // of the 64-bit header, so a shorter file is refused whatever its class.
    if (!header || (*header)[0] != 0x7F || (*header)[1] != 'E' || (*header)[2] != 'L' ||
        (*header)[3] != 'F' || (*header)[5] != 1) {
        return std::nullopt;
    }
    ElfLayout layout;
    layout.wide = (*header)[4] == 2;
    if (layout.wide) {
        layout.sectionTable = Little(*header, 0x28, 8);
        layout.entrySize = Little(*header, 0x3A, 2);
        layout.entryCount = Little(*header, 0x3C, 2);
        layout.namesIndex = Little(*header, 0x3E, 2);
    } else {
        layout.sectionTable = Little(*header, 0x20, 4);
        layout.entrySize = Little(*header, 0x2E, 2);
        layout.entryCount = Little(*header, 0x30, 2);
        layout.namesIndex = Little(*header, 0x32, 2);
    }
    const std::uint64_t minimumEntry = layout.wide ? 64 : 40;
    // Entries must be at least the standard size, so the fixed offsets in ParseEntry stay inside
    // each one. The index test also turns away a table with no entries.
    if (layout.entrySize < minimumEntry || layout.namesIndex >= layout.entryCount) {
        return std::nullopt;
    }
    return layout;
}

struct SectionEntry {
    std::uint64_t name = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

SectionEntry ParseEntry(const ElfLayout& layout, const std::vector<std::uint8_t>& entry) {
    if (layout.wide) {
        return SectionEntry{Little(entry, 0, 4), Little(entry, 0x18, 8), Little(entry, 0x20, 8)};
    }
    return SectionEntry{Little(entry, 0, 4), Little(entry, 0x10, 4), Little(entry, 0x14, 4)};
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadModuleSection(const std::string& path,
                                                           const std::string& sectionName) {
    FileReader file(path);
    if (!file.ok()) {
        return std::nullopt;
    }
    const auto layout = ReadLayout(file);
    if (!layout) {
        return std::nullopt;
    }
    // Both factors come from 16-bit fields, so their product cannot overflow 64 bits.
    const auto table = file.Bytes(layout->sectionTable, layout->entrySize * layout->entryCount);
    if (!table) {
        return std::nullopt;
    }
    auto entryAt = [&](std::uint64_t index) {
        // Steps by the entry size the file declares, which may be larger than the part ParseEntry
        // reads.
        const auto begin = table->begin() + static_cast<std::ptrdiff_t>(index * layout->entrySize);
        return ParseEntry(*layout,
                          std::vector<std::uint8_t>(
                              begin, begin + static_cast<std::ptrdiff_t>(layout->entrySize)));
    };
    const SectionEntry namesEntry = entryAt(layout->namesIndex);
    // Caps the name table at 16 times the section limit, 16 MiB, before memory is allocated for
    // it.
    if (namesEntry.size > kMaxSectionSize * 16) {
        return std::nullopt;
    }
    const auto names = file.Bytes(namesEntry.offset, namesEntry.size);
    if (!names) {
        return std::nullopt;
    }
    for (std::uint64_t index = 0; index < layout->entryCount; ++index) {
        const SectionEntry entry = entryAt(index);
        // The name and its terminating zero must both fit in the name table, hence >= rather than
        // >. An oversized section is passed over even if its name would match.
        if (entry.name + sectionName.size() >= names->size() || entry.size > kMaxSectionSize) {
            continue;
        }
        const char* name = reinterpret_cast<const char*>(names->data() + entry.name);
        // Testing the terminator as well keeps a search for ".text" from matching ".text.hot".
        if (sectionName.compare(0, std::string::npos, name, sectionName.size()) == 0 &&
            name[sectionName.size()] == '\0') {
            return file.Bytes(entry.offset, entry.size);
        }
    }
    return std::nullopt;
}

} // namespace glimmer
