/*
 * Creates a randomly named directory under the system's temporary folder on construction and
 * deletes the whole tree on destruction.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix) {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~ScratchFolder() {
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};
