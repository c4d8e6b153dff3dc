#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "App/ReplayCommand.h"
#include "Framework/Main/BusSystem.h"

namespace {

using Src::Framework::Main::BusSystem;

struct Replay {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;
};

class ReplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }

    static Replay Run(const std::string& level, const std::string& shots) {
        App::ReplayOptions options;
        options.levelJson = level;
        options.shots = shots;
        std::ostringstream out;
        std::ostringstream errors;
        Replay replay;
        replay.status = App::ReplayCommand::Run(options, out, errors);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) replay.lines.push_back(line);
        replay.errors = errors.str();
        return replay;
    }
};

constexpr const char* EmptyRows = "xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;xxxxxxxxx;";

TEST_F(ReplayCommandTest, PrintsEveryTurnAndTheWinWithItsBonus) {
    // Two 3s side by side: a 7 under the left one clears it, the 7 and, across, nothing else; a 3 under
    // the right one then clears the board with one move to spare.
    const Replay replay = Run(R"({"encodedLevel":"33;","levelNo":1,"remainingMoves":3,"presetNumbers":[7,3]})", "0,1");
    ASSERT_EQ(replay.status, 0) << replay.errors;
    ASSERT_EQ(replay.lines.size(), 3u);
    // Level 2 scores 2 points a tile; the second shot's move leaves one move, worth 200.
    EXPECT_EQ(replay.lines[0], std::string(R"({"turn":0,"column":0,"number":7,"fired":true,"board":"x3xxxxxxx;xxxxxxxxx;)") +
                                   EmptyRows + R"(","score":4,"moves":2})");
    EXPECT_EQ(replay.lines[1], std::string(R"({"turn":1,"column":1,"number":3,"fired":true,"board":"xxxxxxxxx;xxxxxxxxx;)") +
                                   EmptyRows + R"(","score":208,"moves":0})");
    EXPECT_EQ(replay.lines[2], std::string(R"({"result":"win","score":208,"moves":0,"board":"xxxxxxxxx;xxxxxxxxx;)") +
                                   EmptyRows + R"("})");
}

TEST_F(ReplayCommandTest, AShotIntoAFullColumnIsNotFiredAndTheNumberWaits) {
    const Replay replay = Run(R"({"encodedLevel":"1;2;1;2;1;2;1;2;1;","remainingMoves":2,"presetNumbers":[4,4]})", "0,5");
    ASSERT_EQ(replay.status, 0) << replay.errors;
    ASSERT_EQ(replay.lines.size(), 3u);
    EXPECT_NE(replay.lines[0].find(R"("column":0,"number":4,"fired":false)"), std::string::npos) << replay.lines[0];
    EXPECT_NE(replay.lines[0].find(R"("moves":2)"), std::string::npos);
    EXPECT_NE(replay.lines[1].find(R"("column":5,"number":4,"fired":true)"), std::string::npos) << replay.lines[1];
    EXPECT_NE(replay.lines[2].find(R"({"result":"unfinished")"), std::string::npos) << replay.lines[2];
}

TEST_F(ReplayCommandTest, RefusesALevelNestedPastTheDepthBoundWithStatusTwo) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Replay replay = Run(deep.c_str(), "0");
    EXPECT_EQ(replay.status, 2);
    EXPECT_TRUE(replay.lines.empty());
    EXPECT_NE(replay.errors.find("nests deeper than 64"), std::string::npos) << replay.errors;
}

TEST_F(ReplayCommandTest, RefusesABadLevelOrShotListWithStatusTwo) {
    struct Case {
        const char* level;
        const char* shots;
    };
    const Case cases[] = {
        {"not json", "0"},
        {R"([1,2])", "0"},
        {R"({"remainingMoves":3})", "0"},
        {R"({"encodedLevel":"12;","remainingMoves":"three"})", "0"},
        {R"({"encodedLevel":"12?;","remainingMoves":3})", "0"},
        {R"({"encodedLevel":"12;","presetNumbers":[1,"2"]})", "0"},
        {R"({"encodedLevel":"12;","remainingMoves":3})", "9"},
        {R"({"encodedLevel":"12;","remainingMoves":3})", "1,,2"},
        {R"({"encodedLevel":"12;","remainingMoves":3})", ""},
        {R"({"encodedLevel":"12;","remainingMoves":3})", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " / " + c.shots);
        const Replay replay = Run(c.level, c.shots);
        EXPECT_EQ(replay.status, 2);
        EXPECT_TRUE(replay.lines.empty());
        EXPECT_FALSE(replay.errors.empty());
    }
}

}  // namespace
