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
        EXPECT_EQ(run.errors.rfind("tenshot-levels: ", 0), 0u) << run.errors;
    }
}

}  // namespace
