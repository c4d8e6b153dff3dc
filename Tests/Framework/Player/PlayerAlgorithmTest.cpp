/*
 * Tests how PlayerAlgorithm answers a run of number requests: from the preset list while it has an
 * entry for the request's position, then from the chooser its difficulty selects. Tests set
 * presets and difficulty through public fields and compare what repeated GetPlayerNumber calls
 * return. The request count and the Easy chooser's cycle both carry over between calls, so an
 * expected value depends on how many numbers were drawn before it.
 */
#include "Framework/Player/PlayerAlgorithm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "PlayerBoard.h"

namespace Src::Framework::Player {
namespace {

using Testing::PlayerBoard;

class PlayerAlgorithmTest : public ::testing::Test {
protected:
    // The generator is shared between tests, so it goes back to its default seed and one test's
    // draws cannot shift the next one's.
    void TearDown() override { Engine::Random::Seed(Engine::Random::DefaultSeed); }

    std::vector<int> Draw(PlayerAlgorithm& algorithm, int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i) numbers.push_back(algorithm.GetPlayerNumber());
        return numbers;
    }

    // The Easy chooser gives 4, 6, 4 on this board: three tiles, two horizontal, plus sign.
    PlayerBoard board{{"161", "4", "343"}};
};

TEST_F(PlayerAlgorithmTest, StartsWithTheEasyChooser) {
    const PlayerAlgorithm algorithm(board.columns);
    EXPECT_EQ(algorithm.PlayerNumberCreationDifficulty, PlayerNumberCreationDifficulty::Easy);
}

TEST_F(PlayerAlgorithmTest, HandsOutThePresetNumbersFirstThenTheChooser) {
    struct Case {
        const char* name;
        std::vector<int> presets;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"two presets", {3, 7}, {3, 7, 4, 6}},
        {"no presets", {}, {4, 6, 4}},
        // Presets are handed out as they are, even numbers that match nothing on the board.
        {"presets unrelated to the board", {0, 9, 9}, {0, 9, 9, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAlgorithm algorithm(board.columns);
        algorithm.PresetNumbers = c.presets;
        // After presets 3 and 7 the third request gives 4, the first answer of the Easy cycle, so
        // presets do not advance that cycle.
        EXPECT_EQ(Draw(algorithm, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(PlayerAlgorithmTest, CountsEveryRequestAlsoPastThePresets) {
    PlayerAlgorithm algorithm(board.columns);
    Draw(algorithm, 2);
    algorithm.PresetNumbers = {5, 6, 8};

    // Two requests came before the list was set, so this third one reads index 2, the 8; 5 and 6
    // are passed over.
    EXPECT_EQ(algorithm.GetPlayerNumber(), 8);
}

TEST_F(PlayerAlgorithmTest, MediumAlwaysGivesOne) {
    PlayerAlgorithm algorithm(board.columns);
    algorithm.PlayerNumberCreationDifficulty = PlayerNumberCreationDifficulty::Medium;
    algorithm.PresetNumbers = {2};

    EXPECT_EQ(Draw(algorithm, 4), (std::vector<int>{2, 1, 1, 1}));
}

TEST_F(PlayerAlgorithmTest, HardAndUnknownChoosersGiveAnyTileOfARandomColumn) {
    // The Easy chooser would always give the 3 here: no pattern, and it is the only column's last tile.
    PlayerBoard lone({"", "", "", "", "", "73"});
    const PlayerNumberCreationDifficulty difficulties[] = {PlayerNumberCreationDifficulty::Hard,
                                                           static_cast<PlayerNumberCreationDifficulty>(7)};
    for (const PlayerNumberCreationDifficulty difficulty : difficulties) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        PlayerAlgorithm algorithm(lone.columns);
        algorithm.PlayerNumberCreationDifficulty = difficulty;
        // With two possible tiles, 100 draws leave practically no chance of missing one.
        const std::vector<int> numbers = Draw(algorithm, 100);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), (std::set<int>{3, 7}));
    }
}

TEST_F(PlayerAlgorithmTest, HardOnAnEmptyBoardGivesOne) {
    const PlayerBoard empty({});
    PlayerAlgorithm algorithm(empty.columns);
    algorithm.PlayerNumberCreationDifficulty = PlayerNumberCreationDifficulty::Hard;

    EXPECT_EQ(Draw(algorithm, 3), (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace Src::Framework::Player
