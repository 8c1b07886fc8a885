/*
 * Gives tests a scratch folder of their own and small helpers to write, read and count files.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    // Two random numbers in the name keep tests that run at the same time apart.
    TempFolder() {
        std::random_device seed;
        Root = std::filesystem::temp_directory_path() /
               ("glimmer-app-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(Root);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error code overload doesn't throw on a failed removal, which would end the program
        // from a destructor.
        std::filesystem::remove_all(Root, ignored);
    }
    // A copy would delete the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path operator/(std::string_view name) const { return Root / name; }

  private:
    std::filesystem::path Root;
};

// Binary mode keeps line ends as given, so texts compare exactly; an existing file is replaced.
inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that can't be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts direct children only, not what lies in subfolders.
inline std::size_t EntryCount(const std::filesystem::path& folder) {
    auto entries = std::filesystem::directory_iterator(folder);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}
