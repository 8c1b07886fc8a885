/*
 * Checks that a URL starting with "FSCommand:", in either case, is split into a command that keeps
 * its spelling and an argument taken from the target, and that quit is recognised whatever its
 * case.
 */
#include "swf/player/FsCommand.h"

#include <gtest/gtest.h>

using namespace swf;

namespace {

TEST(FsCommand, ReadsTheCommandFromTheUrlAndItsArgumentFromTheTarget) {
    const struct {
        const char* url;
        const char* target;
        bool isCommand;
        const char* command;
        bool quits;
    } cases[] = {
        {"FSCommand:quit", "", true, "quit", true},
        {"fscommand:QUIT", "", true, "QUIT", true},
        {"FSCommand:fullscreen", "true", true, "fullscreen", false},
        {"FSCommand:", "", true, "", false},
        {"http://example.org/", "_blank", false, "", false},
        {"FSCommand", "", false, "", false},
        {"quit", "", false, "", false},
    };
    for (const auto& c : cases) {
        const auto command = parseFsCommand(c.url, c.target);
        ASSERT_EQ(command.has_value(), c.isCommand) << c.url;
        // A refused URL has no command to look into.
        if (!command)
            continue;
        EXPECT_EQ(command->command, c.command);
        EXPECT_EQ(command->args, c.target);
        EXPECT_EQ(isQuit(*command), c.quits) << c.url;
    }
}

} // namespace
