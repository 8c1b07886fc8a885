/*
 * Recognizes movie commands by a prefix match that ignores case; whatever follows the prefix is
 * copied unchanged.
 */
#include "swf/player/FsCommand.h"

#include "swf/player/NameMatch.h"

#include <algorithm>

namespace swf {

namespace {

constexpr std::string_view kPrefix = "FSCommand:";

} // namespace

std::optional<FsCommand> parseFsCommand(std::string_view url, std::string_view target) {
    if (url.size() < kPrefix.size() || !equalsIgnoringCase(url.substr(0, kPrefix.size()), kPrefix))
        return std::nullopt;
    // A URL that is just the prefix yields an empty command, not nullopt.
    return FsCommand{std::string(url.substr(kPrefix.size())), std::string(target)};
}

bool isQuit(const FsCommand& command) {
    return equalsIgnoringCase(command.command, "quit");
}

} // namespace swf
