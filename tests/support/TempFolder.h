/*
 * Gives tests a scratch directory with a fixed name prefix, and free functions that write and read
 * whole files byte for byte and count directory entries.
 */
#pragma once

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder : public ScratchFolder {
  public:
    TempFolder() : ScratchFolder("glimmer-app-") {}

    const std::filesystem::path& Path() const { return Root(); }
    std::filesystem::path operator/(std::string_view name) const { return Root() / name; }
};

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct children only; a subfolder is one entry whatever it holds.
inline std::size_t EntryCount(const std::filesystem::path& folder) {
    auto entries = std::filesystem::directory_iterator(folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}
