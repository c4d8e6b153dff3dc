/*
 * Runs the built programs as separate processes and checks what a calling script would see: the
 * exit status and the error text. Mistakes on the command line must give status 2, and output that
 * cannot be written status 1, each with exactly one line of error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/ProgramRun.h"

namespace {

TEST(LevelToolMainTest, CommandLineMistakesEndWithOneLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"no-such-command"},
        {"validate"},
        {"generate", "--count", "0"},
        {"publish", "levels.json"},
        // No level is easier than every random player winning, or harder than the presets allow.
        {"generate", "--difficulty", "-5:-1"},
        {"generate", "--difficulty", "1e300"},
        {"generate", "--difficulty", "5:121"},
    };
    for (const auto& arguments : mistakes) {
        SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[0]);
        const auto run = Testing::RunProgram(TENSHOT_LEVELS_BINARY, arguments);
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(run.errors.rfind("tenshot-levels: ", 0), 0u) << run.errors;
    }
}

// Output that cannot be written is a failure with one line, not a success with nothing to show.
TEST(LevelToolMainTest, StandardOutputThatCannotBeWrittenEndsWithOneLineAndStatusOne) {
    for (const char* program : {TENSHOT_LEVELS_BINARY, TENSHOT_BINARY}) {
        SCOPED_TRACE(program);
        // The shell receives the program's path as $0, and exec replaces the shell with it, so the
        // status is the program's own. On Linux every write to /dev/full fails as if the disk were
        // full. Comparing through std::string compares the text, not the pointers.
        const std::string command = std::string(program) == TENSHOT_BINARY
                                        ? "exec \"$0\" replay --level '{\"encodedLevel\":\"5;\",\"remainingMoves\":3,\"presetNumbers\":[5]}' --shots 4 > /dev/full"
                                        : "exec \"$0\" generate --count 1 > /dev/full";
        const auto run = Testing::RunProgram("/bin/sh", {"-c", command, program});
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_NE(run.errors.find("cannot write standard output"), std::string::npos) << run.errors;
    }
}

}  // namespace
