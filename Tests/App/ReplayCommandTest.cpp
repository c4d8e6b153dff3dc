#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/ReplayCommand.h"
#include "EventReplay.h"
#include "Framework/GameBoard/Checkers/BoardNumberChecker.h"
#include "Framework/GameBoard/Checkers/InstantiatedNumberChecker.h"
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

// The bus events of a replay, as `--events` prints them.
namespace {

using App::Testing::PlayWithEvents;
using nlohmann::json;
using Src::Framework::GameBoard::Checkers::BoardNumberChecker;
using Src::Framework::GameBoard::Checkers::InstantiatedNumberChecker;
using EventNames = std::vector<std::string>;

// A 7 shot into column 0 takes the 7 beside it; three tiles slide up, the first board-wide check takes
// the 2 and the 8, one tile slides again, and the second check finds nothing. Then a 5 that takes
// nothing.
const json EventChainLevel = {{"encodedLevel", "13;x7;x2;x8;x4;"}, {"levelNo", 2}, {"remainingMoves", 3},
                         {"presetNumbers", {7, 5}}};

TEST(ReplayEvents, AChainRaisesTheTurnsEventsInOrderAtTheirTimes) {
    for (const char* frameMs : {"", "4,50"}) {
        SCOPED_TRACE(frameMs);
        const double frame = std::string(frameMs).empty() ? 1.0 / 60.0 : 0.05;
        const auto replay = PlayWithEvents(EventChainLevel, "0,4", frameMs);
        ASSERT_TRUE(replay.ran);
        ASSERT_EQ(replay.turns.size(), 2u);
        EXPECT_EQ(EventNames({replay.beforeFirstShot.at(0).at("event"), replay.beforeFirstShot.at(1).at("event"),
                         replay.beforeFirstShot.at(2).at("event")}),
                  (EventNames{"GameLoadEvent", "GameReadyEvent", "GameStartEvent"}));

        const auto& chain = replay.turns[0];
        const json& steps = chain.script.at("script");
        ASSERT_EQ(steps.size(), 6u);
        EXPECT_EQ(steps[0], json::parse(R"({"step":"landing","cell":[0,1],"number":7,"takes":[[1,1]],"pointsPerTile":3})"));
        EXPECT_EQ(steps[1].at("moves").size(), 3u);
        EXPECT_EQ(steps[2].at("takes"), json::parse("[[1,1],[1,2]]"));
        EXPECT_EQ(steps[3].at("moves"), json::parse(R"([{"column":1,"from":3,"to":1}])"));
        EXPECT_EQ(steps[5].at("moves"), json::array());

        // One board-wide check per close-up that moved, then the game check, the next number and input.
        EXPECT_EQ(chain.Names(), (EventNames{"DecreaseMoveEvent", "InputBlockEvent", "BoardCheckEvent", "BoardCheckEvent",
                                        "GameCheckEvent", "CreatePlayerNumberEvent", "InputUnblockEvent"}));
        EXPECT_EQ(chain.TimeOf("DecreaseMoveEvent"), chain.TimeOf("InputBlockEvent"));
        // The second check took nothing, so 0.35 s later the close-up moves nothing and the turn ends in
        // that very frame, the next number asked for at once.
        const double settled = chain.TimeOf("GameCheckEvent") - chain.TimeOf("BoardCheckEvent", 1);
        EXPECT_GE(settled, BoardNumberChecker::RetreatDelay - 1e-5);
        EXPECT_LT(settled, BoardNumberChecker::RetreatDelay + frame + 1e-5);
        EXPECT_EQ(chain.TimeOf("CreatePlayerNumberEvent"), chain.TimeOf("GameCheckEvent"));
        // A slide takes time: the first check comes well after the landing's 0.35 s wait.
        EXPECT_GT(chain.TimeOf("BoardCheckEvent"), chain.TimeOf("InputBlockEvent") + InstantiatedNumberChecker::RetreatDelay);
        EXPECT_GT(chain.TimeOf("BoardCheckEvent", 1), chain.TimeOf("BoardCheckEvent") + BoardNumberChecker::RetreatDelay);

        // Two landing tiles at 3 and the two of the first check at 12, each credited when its particle
        // arrives, no sooner than the explosions 0.24 s after the check.
        EXPECT_EQ(chain.Count("AddPointsEvent"), 4);
        EXPECT_EQ(chain.PointsCredited(), 30);
        EXPECT_EQ(chain.script.at("points"), 30);
        for (const auto& event : chain.events) {
            if (event.at("event") != "AddPointsEvent" || event.at("pointAmount") != 12) continue;
            EXPECT_GE(event.at("time").get<double>(), chain.TimeOf("BoardCheckEvent") + BoardNumberChecker::DestroyDelay);
        }

        // A landing that takes nothing: no close-up, no board-wide check, the game check 0.21 s after.
        const auto& miss = replay.turns[1];
        EXPECT_EQ(miss.script.at("script").size(), 1u);
        EXPECT_EQ(miss.Names(), (EventNames{"DecreaseMoveEvent", "InputBlockEvent", "GameCheckEvent",
                                       "CreatePlayerNumberEvent", "InputUnblockEvent"}));
        EXPECT_GT(miss.TimeOf("GameCheckEvent"), miss.TimeOf("InputBlockEvent") + InstantiatedNumberChecker::NoMatchDelay);
        EXPECT_EQ(replay.result.at("score"), 30);
    }
}

// A win: the level is said to be won at once, each move left is counted down with its bonus, and the
// game ends with isWin true; a loss ends it with false.
TEST(ReplayEvents, TheLevelsEndIsAnEventWithItsField) {
    const auto won = PlayWithEvents(json::parse(R"({"encodedLevel":"5;","levelNo":0,"remainingMoves":3,
                                                    "presetNumbers":[5]})"),
                                    "0");
    ASSERT_EQ(won.turns.size(), 1u);
    EXPECT_EQ(won.turns[0].Names(), (EventNames{"DecreaseMoveEvent", "InputBlockEvent", "GameCheckEvent", "LevelWonEvent",
                                           "DecreaseMoveEvent", "DecreaseMoveEvent", "GameEndEvent"}));
    EXPECT_EQ(won.turns[0].events.back(), json::parse(R"({"event":"GameEndEvent","isWin":true,"time":)" +
                                                      won.turns[0].events.back().at("time").dump() + "}"));
    EXPECT_EQ(won.turns[0].PointsCredited(), 2 + 2 * 100);

    const auto lost = PlayWithEvents(json::parse(R"({"encodedLevel":"52;8;5;","levelNo":0,"remainingMoves":1,
                                                     "presetNumbers":[1]})"),
                                     "0");
    ASSERT_EQ(lost.turns.size(), 1u);
    ASSERT_FALSE(lost.turns[0].events.empty());
    EXPECT_EQ(lost.turns[0].events.back().at("event"), "GameEndEvent");
    EXPECT_EQ(lost.turns[0].events.back().at("isWin"), false);
}

// Without the flag the replay prints what it always printed: a line per turn and the result.
TEST(ReplayEvents, WithoutTheFlagOnlyTurnsAndTheResultArePrinted) {
    App::ReplayOptions options;
    options.levelJson = EventChainLevel.dump();
    options.shots = "0,4";
    std::ostringstream out;
    std::ostringstream errors;
    Src::Framework::Main::BusSystem::ResetForTests();
    ASSERT_EQ(App::ReplayCommand::Run(options, out, errors), 0);
    Src::Framework::Main::BusSystem::ResetForTests();
    std::istringstream text(out.str());
    int lines = 0;
    for (std::string line; std::getline(text, line); ++lines) {
        const json parsed = json::parse(line);
        EXPECT_FALSE(parsed.contains("event") || parsed.contains("script")) << line;
    }
    EXPECT_EQ(lines, 3);
}

}  // namespace
