#pragma once
// getURL("FSCommand:name", args) and fscommand(): a movie asking its host to
// do something. The player itself acts on "quit"; the rest is the host's.

#include <optional>
#include <string>
#include <string_view>

namespace swf {

struct FsCommand {
    std::string command; // as the movie wrote it, without the prefix
    std::string args;
};

// The command a getURL carries, when its URL starts with "FSCommand:" (in
// any case); the target is the command's argument.
std::optional<FsCommand> parseFsCommand(std::string_view url, std::string_view target);

// Whether the command asks the player to stop playing for good.
bool isQuit(const FsCommand& command);

} // namespace swf
