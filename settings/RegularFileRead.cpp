#include "settings/RegularFileRead.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifndef O_NONBLOCK
#define O_NONBLOCK 0 // no FIFOs to wait on where the flag is unknown
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

// Closes the descriptor on every way out.
class TDescriptor {
  public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

TRegularFileRead Refused(std::string reason) {
    return TRegularFileRead{std::nullopt, std::move(reason)};
}

// Reads up to one byte beyond the limit, so that a file that grew past it
// since it was measured is still caught.
TRegularFileRead ReadBounded(int fd, std::size_t sizeLimit) {
    std::string text;
    char buffer[65536];
    while (text.size() <= sizeLimit) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Refused(std::string("it cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) {
            return TRegularFileRead{std::move(text), {}};
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return Refused("it is larger than " + std::to_string(sizeLimit) + " bytes");
}

} // namespace

TRegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t sizeLimit) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting
    // for a writer; the descriptor is only read once it proves a regular file.
    const TDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_BINARY));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return Refused(std::string("it cannot be opened: ") + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        return Refused(std::string("it cannot be examined: ") + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Refused("it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > sizeLimit) {
        return Refused("it is larger than " + std::to_string(sizeLimit) + " bytes");
    }
    return ReadBounded(fd.Get(), sizeLimit);
}
