/*
 * Reads a settings file whole, and replaces one by way of a temporary file beside it. A
 * replacement resolves links, checks that the old file may be written, makes the folder, writes
 * and flushes the temporary file, copies the old permissions to it and renames it into place. The
 * old file is not touched before that last step, so an earlier failure leaves it as it was.
 * Failures of these steps throw filesystem_error, except for the permissions, whose copying is
 * best effort.
 */
#include "settings/AtomicFileReplace.h"

#include "settings/RegularFileRead.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// A file without any write permission is read-only for everyone, the
// superuser included, as the read-only attribute is on Windows.
bool MayWrite(const fs::path& path, fs::perms permissions) {
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((permissions & anyWrite) == fs::perms::none) {
        return false;
    }
#ifdef _WIN32
    return _access(path.string().c_str(), 2) == 0;
#else
    return access(path.c_str(), W_OK) == 0;
#endif
}

int FlushToDisk(std::FILE* file) {
    // fflush hands the C library's buffer to the system and must come first: fsync reaches only
    // what the system already holds.
    if (std::fflush(file) != 0) {
        return errno;
    }
#ifdef _WIN32
    return _commit(_fileno(file)) == 0 ? 0 : errno;
#else
    return fsync(fileno(file)) == 0 ? 0 : errno;
#endif
}

// The file the text really belongs to: a link to a settings file keeps
// pointing at it instead of being replaced by a plain file.
fs::path FinalTarget(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        return fs::weakly_canonical(path);
    }
    return path;
}

// On Linux a rename needs rights on the folder, not on the file, so without this check a read-only
// file would be replaced all the same. A missing target passes.
void CheckExistingFileWritable(const fs::path& target) {
    std::error_code error;
    auto status = fs::status(target, error);
    if (!fs::exists(status)) {
        return;
    }
    if (fs::is_directory(status)) {
        Fail("cannot replace a folder", target, EISDIR);
    }
    if (!MayWrite(target, status.permissions())) {
        Fail("file is read-only", target, EACCES);
    }
}

void CreateFolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw fs::filesystem_error("cannot create the folder", target, error);
    }
}

fs::path TemporaryName(const fs::path& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    std::ostringstream name;
    name << "." << target.filename().string() << "." << std::hex << generator() << ".tmp";
    // Same folder as the target, because a rename cannot cross file systems.
    return target.parent_path() / name.str();
}

// Creates a temporary file that did not exist before ("x"), so nothing of
// someone else's is ever overwritten.
std::pair<fs::path, std::FILE*> CreateTemporary(const fs::path& target) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path temporary = TemporaryName(target);
        std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
        if (file != nullptr) {
            return {temporary, file};
        }
        // Only a name already taken leads to another try, up to 16 in all; other errors end the
        // search at once.
        if (errno != EEXIST) {
            Fail("cannot create a temporary file", target, errno);
        }
    }
    Fail("cannot create a temporary file", target, EEXIST);
}

int WriteAndClose(std::FILE* file, std::string_view text) {
    int error = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        // A short write that left errno at 0 still has to count as a failure, and 0 means success
        // to the caller.
        error = errno != 0 ? errno : EIO;
    }
    if (error == 0) {
        error = FlushToDisk(file);
    }
    // The file is closed even after an error, and the first error is the one kept.
    if (std::fclose(file) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code error;
    auto status = fs::status(from, error);
    if (!error && fs::exists(status)) {
        fs::permissions(to, status.permissions(), error);
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    return ReadRegularFile(path, SettingsFileSizeLimit).Text;
}

void ReplaceFileAtomically(const fs::path& path, std::string_view text) {
    const fs::path target = FinalTarget(path);
    CheckExistingFileWritable(target);
    CreateFolderOf(target);
    auto [temporary, file] = CreateTemporary(target);
    std::error_code ignored;
    if (int error = WriteAndClose(file, text); error != 0) {
        fs::remove(temporary, ignored);
        Fail("cannot write the file", target, error);
    }
    // Done before the rename, so that the new contents do not first appear under the target's name
    // with default permissions.
    KeepPermissions(target, temporary);
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError) {
        fs::remove(temporary, ignored);
        throw fs::filesystem_error("cannot replace the file", target, renameError);
    }
}
