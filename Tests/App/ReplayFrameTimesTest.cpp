/*
 * Replays levels at several frame rates and checks that timing changes nothing in what a replay
 * prints. Fixed levels are played once without frame times, and those lines are the reference for
 * the uneven runs. Random levels are held against the rules instead: the test carries its own
 * board, score and moves from turn to turn and compares them with each printed line and with the
 * events raised. The remaining tests cover reading the frame-time text, refusing a bad one, and a
 * score held at the largest int.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

#include "Session/ReplayFrameTimes.h"
#include "EventReplay.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/Scoring.h"
#include "Framework/GameBoard/Rules/TurnScript.h"
#include "Tools/Levels/GameReplay.h"

namespace {

using nlohmann::json;
using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::GameEnd;
using Src::Framework::GameBoard::Rules::GameOutcome;
using Src::Framework::GameBoard::Rules::Scoring;
using Src::Framework::GameBoard::Rules::TurnScript;
using Tools::Levels::Replays::Play;

// The level stays as JSON text and is parsed anew for each use; the shots are column numbers from
// 0, fired in order.
struct ReplayCase {
    const char* name;
    const char* level;
    std::vector<int> shots;
};

// The table test below picks these rows by index, so a new row belongs at the end, and reordering
// means changing those indexes too.
const ReplayCase Cases[] = {
    // The third landing takes only tiles with nothing below them: no board-wide check may run.
    {"landing that leaves no gap",
     R"({"encodedLevel":"3318x41x7;8367x84xx;29x6x59xx;78xxx77xx;32xxx99xx;5xxxx67xx;1xxxxxxxx;","levelNo":2,
         "remainingMoves":10,"presetNumbers":[3,5,6]})",
     {3, 4, 5}},
    {"a chain of two checks, then a win with two moves of bonus",
     R"({"encodedLevel":"9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;","levelNo":18,"remainingMoves":11,
         "presetNumbers":[5,2,5,1,2,5,3,9,6,2,6]})",
     {4, 3, 5, 3, 6, 7, 5, 4, 4}},
    {"numbers from the chooser once the preset numbers are used up",
     R"({"encodedLevel":"x756169;x5866x2;x4x54;","levelNo":25,"remainingMoves":9,"presetNumbers":[6,5,4,8,9]})",
     {5, 2, 1, 2, 5, 5, 0, 3, 4}},
    {"a loss when the moves run out", R"({"encodedLevel":"52;8;5;","levelNo":0,"remainingMoves":2,"presetNumbers":[1,1]})",
     {0, 1}},
    {"a column filled up, then shots into it that do not fire",
     R"({"encodedLevel":"1;2;3;4;6;7;8;9;","levelNo":4,"remainingMoves":5,"presetNumbers":[2,2,3]})",
     {0, 0, 0, 1}},
};

// Frame times a real display gives: steady, uneven between 4 and 50 ms, and steady with stalls that
// the window cuts to a tenth of a second.
const char* const FrameTimes[] = {"4,50", "15,18.5", "12,400", "33.3"};

TEST(ReplayFrameTimes, EveryFrameRatePrintsTheSameLines) {
    for (const ReplayCase& test : Cases) {
        SCOPED_TRACE(test.name);
        const json level = json::parse(test.level);
        const auto steady = Play(level, test.shots);
        // Two empty replays would compare equal, so an empty reference must stop the test here.
        ASSERT_FALSE(steady.empty());
        for (const char* frameTimes : FrameTimes) {
            SCOPED_TRACE(frameTimes);
            EXPECT_EQ(Play(level, test.shots, frameTimes), steady);
        }
    }
}

// The table covers what it claims: a landing worth 6, a win, numbers from the chooser, a loss and
// shots that did not fire.
TEST(ReplayFrameTimes, TheTableHoldsChainsWinsLossesAndFullColumns) {
    // The score is a running total. Level 2 pays 3 points a tile, so 6 after the third shot is one
    // pair of tiles, and the two shots before it scored nothing.
    EXPECT_EQ(Play(json::parse(Cases[0].level), Cases[0].shots)[2].at("score"), 6);
    EXPECT_EQ(Play(json::parse(Cases[1].level), Cases[1].shots).back().at("result"), "win");
    // The last line is the result, so more than six lines means at least six turns, one beyond the
    // five preset numbers.
    EXPECT_GT(Play(json::parse(Cases[2].level), Cases[2].shots).size(), 6u);
    EXPECT_EQ(Play(json::parse(Cases[3].level), Cases[3].shots).back().at("result"), "lose");
    // Column 0 starts with eight tiles on a board of nine rows: the first shot fills it, the
    // second has no room, and the fourth goes into column 1 and fires.
    const auto full = Play(json::parse(Cases[4].level), Cases[4].shots);
    EXPECT_EQ(full[0].at("fired"), true);
    EXPECT_EQ(full[1].at("fired"), false);
    EXPECT_EQ(full[3].at("fired"), true);
}

TEST(ReplayFrameTimes, ReadsMinOrMinMaxAndKeepsEveryFrameInRangeAndUnderATenthOfASecond) {
    struct Case {
        const char* text;
        bool readable;
        float shortest;  // seconds
        float longest;
    };
    // A range may reach past a tenth of a second and still be read, but its frames are cut:
    // "12,400" gives 0.012 to 0.1 s, and "1000" gives 0.1 s every time. Reversed, incomplete,
    // non-numeric and three-part texts are refused.
    const Case cases[] = {
        {"16.667", true, 0.016667f, 0.016667f}, {"4,50", true, 0.004f, 0.05f}, {"12,400", true, 0.012f, 0.1f},
        {"1000", true, 0.1f, 0.1f},             {"0.5", false, 0, 0},           {"50,4", false, 0, 0},
        {"4,1001", false, 0, 0},                {"abc", false, 0, 0},           {"4,", false, 0, 0},
        {"", false, 0, 0},                      {"nan", false, 0, 0},           {"4,50,60", false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        std::string problem;
        auto times = Session::ReplayFrameTimes::Parse(test.text, 3, problem);
        ASSERT_EQ(times.has_value(), test.readable) << problem;
        // A refused text leaves no value to call, so only its message is checked, which has to
        // name the option at fault.
        if (!times) {
            EXPECT_NE(problem.find("--frame-ms"), std::string::npos);
            continue;
        }
        // A range gives varying frames, so one draw could fall inside it by luck. The small
        // tolerance allows for float rounding when milliseconds become seconds.
        for (int frame = 0; frame < 200; ++frame) {
            const float seconds = times->Next();
            EXPECT_GE(seconds, test.shortest - 1e-6f);
            EXPECT_LE(seconds, test.longest + 1e-6f);
        }
    }
}

TEST(ReplayFrameTimes, ABadFrameTimeIsRefusedWithExitCode2) {
    App::ReplayOptions options;
    options.levelJson = R"({"encodedLevel":"5;","levelNo":0,"remainingMoves":3,"presetNumbers":[5]})";
    // Level and shot are playable, which leaves the frame time as the only reason to refuse.
    // Nothing may be printed before the refusal.
    options.shots = "0";
    options.frameMs = "0,5";
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(App::ReplayCommand::Run(options, out, errors), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(errors.str().find("--frame-ms"), std::string::npos) << errors.str();
}

// The last level number makes the largest multiplier; the score stays at the largest int instead of
// wrapping round to a negative one, through the landing, the win bonus and the sum.
TEST(ReplayFrameTimes, TheLargestLevelNumberScoresTheLargestScore) {
    const auto lines = Play(json::parse(R"({"encodedLevel":"5;","levelNo":2147483647,"remainingMoves":3,
                                           "presetNumbers":[5]})"),
                            {0});
    // The 5 lands under the only 5 and clears the board, so there is one turn line and the result;
    // the size is asserted before the second line is read.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].at("result"), "win");
    EXPECT_EQ(lines[1].at("score"), 2147483647);
}

// Columns get 0 to 5 tiles of the nine that fit, which leaves room for shots. Each call advances
// the caller's generator, so an extra draw here changes every later game.
std::string RandomBoard(std::mt19937& random) {
    Board board;
    std::uniform_int_distribution<int> height(0, 5);
    std::uniform_int_distribution<int> digit(1, 9);
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int tile = height(random); tile > 0; --tile) board.Push(column, digit(random));
    }
    return board.EncodeCompact();
}

// Random levels and shots give, after every turn, the board, score and moves that the rules' script
// of the turn gives, and the scene plays that script: one board-wide check for each close-up that moved
// tiles, one game check, and the script's points credited; at steady and at uneven frame times alike.
TEST(ReplayFrameTimes, TheGameAgreesWithTheRulesTurnByTurn) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> column(0, 8);
    std::uniform_int_distribution<int> digit(1, 9);
    int chains = 0;
    for (int game = 0; game < 30; ++game) {
        const int levelNo = game * 7;
        json level = {{"encodedLevel", RandomBoard(random)}, {"levelNo", levelNo}, {"remainingMoves", 10}};
        std::vector<int> presets;
        // Six presets for ten shots, so a long game also uses numbers from the chooser.
        for (int number = 0; number < 6; ++number) presets.push_back(digit(random));
        level["presetNumbers"] = presets;
        std::vector<int> shots;
        for (int shot = 0; shot < 10; ++shot) shots.push_back(column(random));
        SCOPED_TRACE(level.dump());

        for (const char* frameTimes : {"", "4,50"}) {
            SCOPED_TRACE(frameTimes);
            const auto replay = App::Testing::PlayWithEvents(level, Tools::Levels::Replays::ShotList(shots), frameTimes);
            ASSERT_TRUE(replay.ran);
            ASSERT_FALSE(replay.turns.empty());
            // Each pass starts again from the level's own board, because the turns below overwrite
            // it.
            Board board = *Board::FromEncoded(level["encodedLevel"].get<std::string>());
            const int multiplier = Scoring::LevelMultiplier(levelNo);
            int score = 0;
            int moves = 10;
            for (const auto& played : replay.turns) {
                const json& line = played.turn;
                SCOPED_TRACE(line.dump());
                // Column and number come from the printed line, since a chooser's number is not
                // known beforehand; the board is the test's own, so a wrong turn shows up at once.
                const TurnScript script = TurnScript::Write(board, line.at("column"), line.at("number"), multiplier);
                ASSERT_EQ(script.landing.fired, line.at("fired").get<bool>());
                int bonus = 0;
                if (script.landing.fired) {
                    board = script.after;
                    score = Scoring::Add(score, script.Points());
                    --moves;
                    // Decided after the move is taken off, as the bonus pays only for moves left
                    // over. At level 0 with two left, it adds 200 and the line shows 0 moves.
                    if (GameEnd::Decide(board.TileCount(), moves) == GameOutcome::Win) {
                        bonus = Scoring::Times(moves, Scoring::BonusPointsPerMove(multiplier));
                        score = Scoring::Add(score, bonus);
                        moves = 0;
                    }
                    EXPECT_EQ(played.Count("BoardCheckEvent"), static_cast<int>(script.boardChecks.size()));
                    EXPECT_EQ(played.Count("GameCheckEvent"), 1);
                    EXPECT_EQ(played.PointsCredited(), Scoring::Add(script.Points(), bonus));
                    // A chain counts once in each of the two passes, so passing the check at the
                    // end takes at least three different ones.
                    chains += script.boardChecks.size() >= 2 ? 1 : 0;
                } else {
                    // A shot that did not fire raises no events and leaves board, score and moves
                    // as they were, which the comparisons below still check.
                    EXPECT_TRUE(played.events.empty());
                }
                EXPECT_EQ(line.at("board"), board.Encode());
                EXPECT_EQ(line.at("score"), score);
                EXPECT_EQ(line.at("moves"), moves);
            }
        }
    }
    // The seed gives chains of two checks and more, not only single landings.
    EXPECT_GT(chains, 5);
}

}  // namespace
