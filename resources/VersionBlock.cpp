#include "resources/VersionBlock.h"

#include "resources/VersionBlockBuilder.h"

namespace glimmer::resources {
namespace {

constexpr std::array<VersionString, 8> kStrings = {{
    {"CompanyName", "Glimmerbox"},
    {"FileDescription", "Glimmerbox movie screen saver"},
    {"FileVersion", "1.0.0.17"},
    {"InternalName", "glimmerbox"},
    {"LegalCopyright", "Glimmerbox authors"},
    {"OriginalFilename", "glimmerbox.scr"},
    {"ProductName", "Glimmerbox"},
    {"ProductVersion", "1.0.0.17"},
}};

constexpr auto kBuilt =
    BuildVersionBlock<2048>(FixedFileInfo{1, 0, 0, 17}, kLanguage, kCodePage, "041103A4", kStrings);

template <std::size_t Size> constexpr std::array<std::uint8_t, Size> Trimmed() {
    std::array<std::uint8_t, Size> bytes{};
    for (std::size_t i = 0; i < Size; ++i) {
        bytes[i] = kBuilt.Bytes()[i];
    }
    return bytes;
}

} // namespace
} // namespace glimmer::resources

// Kept in its own section so that the file-version routines can find it in the file;
// the linker is told to keep it (see CMakeLists.txt).
extern "C" {
extern const std::array<std::uint8_t, glimmer::resources::kBuilt.Size()> glimmer_version_block;
__attribute__((used, section(".glimmer_version")))
const std::array<std::uint8_t, glimmer::resources::kBuilt.Size()>
    glimmer_version_block = glimmer::resources::Trimmed<glimmer::resources::kBuilt.Size()>();
}

namespace glimmer::resources {

const std::uint8_t* VersionBlock() {
    return glimmer_version_block.data();
}

std::size_t VersionBlockSize() {
    return glimmer_version_block.size();
}

} // namespace glimmer::resources
