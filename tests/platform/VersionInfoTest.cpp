/*
 * Reads version information back through the Windows-style functions, mainly from the running test
 * program's own file. The usual path is to ask for the size, read the block into a buffer, then
 * look up values by path with VerQueryValueA. Other tests cover files that have no block, buffers
 * that are too small, the embedded block's header and the wsprintfA formatting used to build the
 * lookup paths.
 */
#include "platform/VersionInfo.h"

#include "platform/SysUtils.h"
#include "platform/WinApi.h"
#include "resources/VersionBlock.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Returns an empty buffer if either the size query or the read fails, so callers must check for
// that before they look anything up.
std::vector<std::uint8_t> ReadVersionInfo(const std::string& path) {
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    std::vector<std::uint8_t> buffer(size);
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) {
        return {};
    }
    return buffer;
}

TEST(VersionInfo, FileVersionRoundTripsThroughTheProgramFile) {
    const auto info = ReadVersionInfo(ParamStr(0));
    ASSERT_FALSE(info.empty()) << "the test program carries the block";

    // VerQueryValueA hands back a pointer into the buffer, so info has to outlive each use of
    // value.
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    std::uint32_t translation = 0;
    // Copied out because the pointer leads into a byte buffer. The low word is the language and
    // the high word the code page.
    std::memcpy(&translation, value, sizeof translation);
    EXPECT_EQ(translation & 0xFFFF, 0x0411u);
    EXPECT_EQ(translation >> 16, 0x03A4u);

    char query[1024];
    // The table name is the language followed by the code page, four hex digits each: 0x0411 and
    // 0x03A4 give 041103A4. The raw 32-bit value printed in one piece would have the halves the
    // wrong way round.
    wsprintfA(query, "\\StringFileInfo\\%04X%04X\\%s", translation & 0xFFFF, translation >> 16,
              "FileVersion");
    EXPECT_STREQ(query, "\\StringFileInfo\\041103A4\\FileVersion");
    ASSERT_TRUE(VerQueryValueA(info.data(), query, &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "1.0.0.17");
    EXPECT_EQ(length, 9u) << "characters with the terminator";
}

TEST(VersionInfo, FixedInfoCarriesTheNumericVersion) {
    const auto info = ReadVersionInfo(ParamStr(0));
    ASSERT_FALSE(info.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", &value, &length));
    // The size of VS_FIXEDFILEINFO, which is thirteen 4-byte fields; the first four are enough
    // here.
    ASSERT_EQ(length, 52u);
    std::uint32_t words[4];
    std::memcpy(words, value, sizeof words);
    EXPECT_EQ(words[0], 0xFEEF04BDu);
    // Each field packs two version parts, high word first: 0x00010000 is 1.0 and 0x00000011 is
    // 0.17, which agrees with the string 1.0.0.17.
    EXPECT_EQ(words[2], 0x00010000u);
    EXPECT_EQ(words[3], 0x00000011u);
}

TEST(VersionInfo, MissingValuesAreReported) {
    const auto info = ReadVersionInfo(ParamStr(0));
    ASSERT_FALSE(info.empty());
    void* value = nullptr;
    UINT length = 0;
    // Here the table itself is missing; in the second query the table exists but the name in it
    // doesn't.
    EXPECT_FALSE(
        VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
    EXPECT_FALSE(
        VerQueryValueA(info.data(), "\\StringFileInfo\\041103A4\\Missing", &value, &length));
}

TEST(VersionInfo, TooSmallABufferIsRefused) {
    const std::string self = ParamStr(0);
    const DWORD size = GetFileVersionInfoSizeA(self.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> buffer(size);
    // One byte short is refused outright, with no shortened copy reported as success.
    EXPECT_FALSE(GetFileVersionInfoA(self.c_str(), 0, size - 1, buffer.data()));
    EXPECT_TRUE(GetFileVersionInfoA(self.c_str(), 0, size, buffer.data()));
}

TEST(VersionInfo, FileWithoutTheBlockGivesZero) {
    const auto path = std::filesystem::temp_directory_path() / "glimmer_no_version.bin";
    {
        // The inner block closes the stream, so the bytes are on disk before the size query opens
        // the file.
        std::ofstream file(path, std::ios::binary);
        // The literal is split because a hex escape takes in all hex digits that follow; joined
        // up, the E of "ELF" would become part of it.
        file << "\x7F"
                "ELF not really a module";
    }
    EXPECT_EQ(GetFileVersionInfoSizeA(path.string().c_str(), nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSizeA("/nonexistent/module", nullptr), 0u);
    std::filesystem::remove(path);
}

TEST(VersionInfo, ModuleWithoutTheSectionGivesZero) {
    // Any system program is an ELF module without our section.
    const std::string shell = "/bin/sh";
    ASSERT_TRUE(std::filesystem::exists(shell));
    // Starts at a non-zero value so that the check below proves the function clears it even when
    // it finds no block.
    DWORD handle = 99;
    EXPECT_EQ(GetFileVersionInfoSizeA(shell.c_str(), &handle), 0u);
    EXPECT_EQ(handle, 0u);
}

TEST(VersionInfo, EmbeddedBlockIsAWholeVersionRecord) {
    const std::uint8_t* block = glimmer::resources::VersionBlock();
    const std::size_t size = glimmer::resources::VersionBlockSize();
    ASSERT_GT(size, 100u);
    // The header begins with two little-endian 16-bit numbers: the length of the whole block, then
    // the length of its fixed value, the same 52 bytes that the query for "\\" reports.
    EXPECT_EQ(static_cast<std::size_t>(block[0] | (block[1] << 8)), size);
    EXPECT_EQ(static_cast<unsigned>(block[2] | (block[3] << 8)), 52u);
}

TEST(Format, WsprintfFormatsLikeTheSystem) {
    char out[1024];
    // The result counts the characters written without the terminator.
    EXPECT_EQ(wsprintfA(out, "%04X%04X", 0x411, 0x3A4), 8);
    EXPECT_STREQ(out, "041103A4");
    wsprintfA(out, "%06d|%s|%d", 75, "x", -3);
    EXPECT_STREQ(out, "000075|x|-3");
}

} // namespace
