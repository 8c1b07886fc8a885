/*
 * Provides file tests, number and text conversion, path splitting, program arguments and random
 * numbers as free functions. The path functions share NameStart, which decides where the file name
 * begins. Two pieces of state last between calls: the argument list, filled by SetCommandLine and
 * read by ParamStr and ParamCount, and RandSeed, which Random advances.
 */
#include "platform/SysUtils.h"

#include "platform/Exceptions.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <filesystem>
#include <vector>

namespace {

// A local static is built on first use, so the list is ready even for calls made during static
// initialisation.
std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

bool IsPathDelimiter(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

// Returns the index just after the last delimiter, or 0 without one: "/a/b.txt" gives 3 where '/'
// is a delimiter.
std::size_t NameStart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathDelimiter(path[i - 1])) {
            return i;
        }
    }
    return 0;
}

std::string ModulePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return path.string();
    }
    // Where the link cannot be read, the first stored argument serves instead.
    return Arguments().empty() ? std::string() : Arguments().front();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    // With the error_code overload a failed lookup does not throw and simply counts as false.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

int StrToInt(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digitsStart = at;
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        value = value * 10 + (text[at] - '0');
        // One more than INT_MAX is let through because "-2147483648" needs it. Anything larger
        // stops here with the digit unconsumed, so the end test below rejects the text and value
        // cannot overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            break;
        }
    }
    std::size_t end = at;
    while (end < text.size() && IsBlank(text[end])) {
        ++end;
    }
    const long long signedValue = negative ? -value : value;
    // Rejects text without digits, trailing characters other than blanks, and values outside int,
    // including a positive 2147483648.
    if (at == digitsStart || end != text.size() || signedValue > INT_MAX || signedValue < INT_MIN) {
        throw EConvertError("'" + text + "' is not a valid integer value");
    }
    return static_cast<int>(signedValue);
}

int StrToIntDef(const std::string& text, int fallback) {
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

std::string AnsiLowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string AnsiUpperCase(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string ExtractFilePath(const std::string& path) {
    // The trailing delimiter stays, so this part followed by ExtractFileName gives back the whole
    // path.
    return path.substr(0, NameStart(path));
}

std::string ExtractFileName(const std::string& path) {
    return path.substr(NameStart(path));
}

std::string ExtractFileExt(const std::string& path) {
    const std::size_t nameStart = NameStart(path);
    const std::size_t dot = path.rfind('.');
    // A dot before the name belongs to a directory, so "/a.b/c" has no extension.
    if (dot == std::string::npos || dot < nameStart) {
        return std::string();
    }
    return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    const std::string current = ExtractFileExt(path);
    // ext must bring its own dot: "a.txt" with ".bak" gives "a.bak". A path without an extension
    // just has ext appended.
    return path.substr(0, path.size() - current.size()) + ext;
}

void SetCommandLine(int argc, const char* const* argv) {
    Arguments().clear();
    for (int i = 0; i < argc; ++i) {
        // A null entry is stored as an empty string, so the indices still match argv.
        Arguments().emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
}

std::string ParamStr(int index) {
    if (index == 0) {
        // Index 0 asks for the running module's path, not the stored first argument.
        return ModulePath();
    }
    if (index < 0 || index >= static_cast<int>(Arguments().size())) {
        return std::string();
    }
    return Arguments()[static_cast<std::size_t>(index)];
}

int ParamCount() {
    // The program name at index 0 is not counted.
    return Arguments().empty() ? 0 : static_cast<int>(Arguments().size()) - 1;
}

// This is the generator's whole state; setting it to a fixed value makes the sequence repeatable.
std::uint32_t RandSeed = 0;

void Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    RandSeed = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int Random(int range) {
    // A linear congruential generator: the same seed gives the same sequence.
    RandSeed = RandSeed * 134775813u + 1u;
    // The seed has already advanced, so a call with an empty range still uses up one step.
    if (range <= 0) {
        return 0;
    }
    // Scales the 32-bit seed to 0 up to range - 1 by keeping the high half of the product: seed
    // 0x80000000 with range 10 gives 5.
    return static_cast<int>(
        (static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(range)) >> 32);
}
