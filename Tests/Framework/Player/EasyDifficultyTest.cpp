#include "Framework/Player/EasyDifficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "PlayerBoard.h"

namespace Src::Framework::Player {
namespace {

using Testing::PlayerBoard;
using Testing::StartNextWalkAt;

class EasyDifficultyTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Random::Seed(Engine::Random::DefaultSeed); }
};

// One number asked for. A fallback step starts its column walk at `walkStart`; pattern steps draw nothing.
struct Step {
    int expected;
    int walkStart = -1;
};

struct CycleCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<Step> steps;
};

TEST_F(EasyDifficultyTest, GetNumberCyclesThroughThePatternsOnAnUnchangedBoard) {
    const CycleCase cases[] = {
        // Column 1 holds a 5 with a 5 on either side of its landing cell. The two horizontal tiles
        // give 5 again, so the fallback serves and the cycle starts over.
        {"all three equal", {"151", "5", "353"}, {{5}, {1, 0}, {5}}},
        // A 4 between a 6 and a 4: three tiles, two horizontal tiles, plus sign, then the left
        // pattern repeats the 4 and the fallback serves.
        {"four between six and four", {"161", "4", "343"}, {{4}, {6}, {4}, {3, 2}, {4}}},
        // Only the side patterns find anything: left gives 2, right gives 7, then the cycle is spent.
        {"side patterns only", {"18", "2", "", "", "7", "13"}, {{2}, {7}, {8, 0}, {2}}},
        {"no pattern", {"", "", "", "1", "", "", "23"}, {{3, 4}, {1, 0}, {1, 8}}},
        {"empty board", {}, {{1, 3}, {1, 0}}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerBoard board(c.board);
        EasyDifficulty chooser(board.columns);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i + 1));
            if (c.steps[i].walkStart >= 0) StartNextWalkAt(c.steps[i].walkStart);
            EXPECT_EQ(chooser.GetNumber(), c.steps[i].expected);
        }
    }
}

TEST_F(EasyDifficultyTest, SeesTheBoardAsItIsNow) {
    PlayerBoard board({});
    EasyDifficulty chooser(board.columns);
    EXPECT_EQ(chooser.GetNumber(), 1);

    const PlayerBoard filled({"161", "4", "343"});
    board.columns = filled.columns;

    EXPECT_EQ(chooser.GetNumber(), 4);
}

TEST_F(EasyDifficultyTest, PublicScansAnswerForTheLiveBoard) {
    const PlayerBoard board({"363", "4", "343"});
    const EasyDifficulty chooser(board.columns);

    EXPECT_EQ(chooser.GetThreeNumbers(), 4);
    EXPECT_EQ(chooser.GetTwoHorizontalNumbers(), 6);
    EXPECT_EQ(chooser.GetTwoPlusSignNumbers(), 4);
    EXPECT_EQ(chooser.GetLeftNumber(), 4);
    EXPECT_EQ(chooser.GetRightNumber(), 4);
    StartNextWalkAt(2);
    EXPECT_EQ(chooser.GetRandomNumber(), 3);
}

}  // namespace
}  // namespace Src::Framework::Player
