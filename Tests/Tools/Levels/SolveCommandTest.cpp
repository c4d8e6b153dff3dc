/*
 * Writes a level list to a temporary file, runs SolveCommand on it and checks the exit code
 * together with the text on the two streams. GoogleTest builds a fresh fixture for each test, but
 * the cases within one test share its streams, so the loops empty them before each run.
 */
#include "SolveCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Storage/TemporaryFolder.h"

namespace Tools::Levels {
namespace {

class SolveCommandTest : public ::testing::Test {
protected:
    int Solve(const std::string& list, std::uint64_t budget = LevelSolver::DefaultBudget) {
        const auto path = folder.Path() / "levels.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Run opens it. Each call overwrites the list of the one before.
        std::ofstream(path) << list;
        return SolveCommand::Run(path.string(), budget, out, err);
    }

    Testing::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SolveCommandTest, PrintsOneLinePerLevelAndExitsByTheWorstVerdict) {
    struct Case {
        const char* name;
        const char* list;
        std::uint64_t budget;
        const char* printed;
        int exitCode;
    };
    // In the first list 9 clears the 1 and 8 the 2, both shot at column 0, hence "0,0"; the empty
    // board is already won, so nothing follows its colon. In the second list one move is too few
    // for the same board, yet the next level is still solved and printed.
    const Case cases[] = {
        {"every level won", R"({"levels": [{"encodedLevel": "12;", "remainingMoves": 2, "presetNumbers": [9, 8]},
                                         {"encodedLevel": "", "remainingMoves": 1, "presetNumbers": []}]})",
         LevelSolver::DefaultBudget, "0: 0,0\n1: \n", SolveCommand::AllWon},
        {"one level proven lost", R"({"levels": [{"encodedLevel": "12;", "remainingMoves": 1, "presetNumbers": [9, 8]},
                                              {"encodedLevel": "5;", "remainingMoves": 3, "presetNumbers": [5]}]})",
         LevelSolver::DefaultBudget, "0: no win with the preset numbers\n1: 0\n", SolveCommand::SomeLost},
        {"the budget runs out", R"({"all_levels": {"levels": [
             {"encodedLevel": "9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;", "remainingMoves": 11,
              "presetNumbers": [5, 2, 5, 1, 2, 5, 3, 9, 6, 2, 6]}]}})",
         3, "0: unknown after 3 positions\n", SolveCommand::SomeUnknown},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        out.str("");
        EXPECT_EQ(Solve(test.list, test.budget), test.exitCode);
        EXPECT_EQ(out.str(), test.printed);
    }
}

TEST_F(SolveCommandTest, RefusesAListItCannotReadWithOneClearLineAndExitCode2) {
    struct Case {
        const char* list;
        const char* named;
    };
    // The value 2147483647 fits a 32-bit int, so it gets past a whole-number check and must fail
    // on the digit range. In "x;5;" the 5 lies below an empty cell. The run of open brackets is
    // also broken JSON, but the depth limit has to be the fault that is named.
    const Case cases[] = {
        {R"({"levels": [1]})", "levels[0] is not a level object"},
        {R"({"levels": [{"encodedLevel": 52}]})", "levels[0] needs \"encodedLevel\" as a string"},
        {R"({"levels": [{"encodedLevel": "5;", "presetNumbers": ["a"]}]})", "levels[0] \"presetNumbers\" must hold only digits"},
        {R"({"levels": [{"encodedLevel": "5;", "presetNumbers": 3}]})", "\"presetNumbers\" must be a list"},
        {R"({"levels": [{"encodedLevel": "5;", "remainingMoves": 1e99}]})", "\"remainingMoves\" must be a whole number"},
        {R"({"levels": [{"encodedLevel": "5;"}, {"encodedLevel": "x;5;"}]})", "levels[1] \"encodedLevel\" is no board"},
        {R"({"levels": [{"encodedLevel": "5;", "presetNumbers": [2147483647]}]})", "must hold only digits 0 to 9"},
        {R"({"levels": {}})", "\"levels\" is not a list"},
        {"not json", "not JSON"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "nests deeper than 64"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.list);
        out.str("");
        err.str("");
        EXPECT_EQ(Solve(test.list), SolveCommand::Unreadable);
        // Nothing may reach the output, not even for levels[0] when only levels[1] is bad.
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(test.named), std::string::npos) << err.str();
    }
}

// Each shot is one step deeper into the search, so a level with hundreds of moves and numbers is
// refused rather than searched.
TEST_F(SolveCommandTest, RefusesMoreShotsThanItCanSearch) {
    std::string presets;
    // The std::string is needed because two character pointers cannot be added; the first number
    // gets no comma.
    for (int number = 0; number < 200; ++number) presets += (number ? "," : "") + std::string("1");
    EXPECT_EQ(Solve(R"({"levels": [{"encodedLevel": "5;", "remainingMoves": 500, "presetNumbers": [)" + presets + "]}]}"),
              SolveCommand::Unreadable);
    // The search depth is the smaller of moves and preset numbers: 500 moves with 200 numbers make
    // 200 shots, over the limit of 128, while 3 moves with the same numbers make only 3.
    EXPECT_NE(err.str().find("200 shots to search; at most 128"), std::string::npos) << err.str();
    err.str("");
    // Many numbers but few moves: only the moves count.
    EXPECT_EQ(Solve(R"({"levels": [{"encodedLevel": "5;", "remainingMoves": 3, "presetNumbers": [)" + presets + "]}]}"),
              SolveCommand::SomeLost);
}

}  // namespace
}  // namespace Tools::Levels
