#include "swf/player/FsCommand.h"

#include <algorithm>
#include <cctype>

namespace swf {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::string_view kPrefix = "FSCommand:";

} // namespace

std::optional<FsCommand> parseFsCommand(std::string_view url, std::string_view target) {
    if (url.size() < kPrefix.size() || !equalsIgnoringCase(url.substr(0, kPrefix.size()), kPrefix))
        return std::nullopt;
    return FsCommand{std::string(url.substr(kPrefix.size())), std::string(target)};
}

bool isQuit(const FsCommand& command) {
    return equalsIgnoringCase(command.command, "quit");
}

} // namespace swf
