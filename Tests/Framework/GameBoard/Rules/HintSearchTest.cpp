#include "Framework/GameBoard/Rules/HintSearch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <string>

#include "Framework/GameBoard/Rules/ChooserScans.h"
#include "Framework/GameBoard/Rules/Turn.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

HintPosition Position(const char* board, std::vector<int> known, int moves, bool withChooser = true) {
    HintPosition position;
    position.board = *Board::FromEncoded(board);
    position.known = std::move(known);
    position.moves = moves;
    if (withChooser) position.chooser = NumberChooser{};
    return position;
}

TEST(HintSearch, AnswersWithTheVerdictTheNumbersToComeAllow) {
    struct Case {
        const char* name;
        HintPosition position;
        HintVerdict verdict;
        int column;
    };
    const Case cases[] = {
        // 9 takes the 1 under column 0, then 8 the 2.
        {"known numbers alone win", Position("12;", {9, 8}, 2, false), HintVerdict::Win, 0},
        {"known numbers alone lose", Position("55;", {1, 1, 1}, 3, false), HintVerdict::NoWin, -1},
        // The 1 clears nothing; then the chooser hands out the board's own tiles, and whichever it draws
        // clears one kind, so a third move clears the other whatever it draws, but two moves are one too few.
        {"the chooser's numbers finish it", Position("4;", {1}, 3), HintVerdict::Win, 0},
        {"one move too few, whatever the chooser draws", Position("4;", {1}, 2), HintVerdict::NoWin, -1},
        // Without the chooser the numbers after the known ones are not foreseen, so no loss is claimed.
        {"no loss claimed past the known numbers", Position("4;", {1}, 3, false), HintVerdict::NotFound, -1},
        {"no moves left", Position("4;", {6}, 0), HintVerdict::NotFound, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Hint hint = HintSearch::Find(test.position);
        EXPECT_EQ(hint.verdict, test.verdict);
        if (test.column >= 0) {
            EXPECT_EQ(hint.column, test.column);
        }
    }
}

TEST(HintSearch, SaysNotFoundWhenTheBudgetRunsOut) {
    const Hint hint = HintSearch::Find(Position("9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;", {5, 2, 5, 1, 2}, 11), 5);
    EXPECT_EQ(hint.verdict, HintVerdict::NotFound);
    EXPECT_EQ(hint.column, -1);
}

nlohmann::json ShippedLevels(const std::string& name) {
    std::ifstream file(std::string(TENSHOT_DATA_DIR) + "/" + name);
    const nlohmann::json document = nlohmann::json::parse(file);
    return document.contains("all_levels") ? document["all_levels"]["levels"] : document["levels"];
}

// The game's own hand-out: the known numbers, then the chooser with its random fallback drawn from `random`.
struct Game {
    HintPosition position;
    std::mt19937 random;

    int NextNumber() {
        if (!position.known.empty()) {
            const int number = position.known.front();
            position.known.erase(position.known.begin());
            return number;
        }
        const int pattern = position.chooser->TakePatternNumber(position.board);
        if (pattern != 0) return pattern;
        return ChooserScans::LastTileFrom(position.board, std::uniform_int_distribution<int>(0, 8)(random));
    }
};

// Following the hint shot after shot, with the chooser drawing at random, clears the board every time the
// hint promised a sure win; and the promise is made from levels whose preset numbers run out early, so
// the chooser's numbers decide. Each level starts with fewer of its preset numbers than it has moves.
TEST(HintSearch, FollowingASureHintWinsWhateverTheChooserDraws) {
    int chooserWins = 0;
    const nlohmann::json levels = ShippedLevels("built_in_levels.json");
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const nlohmann::json& level = levels[index];
        std::vector<int> presets = level["presetNumbers"].get<std::vector<int>>();
        for (std::size_t kept = 1; kept < presets.size(); kept += 2) {
            HintPosition start;
            start.board = *Board::FromEncoded(level["encodedLevel"].get<std::string>());
            start.known.assign(presets.begin(), presets.begin() + static_cast<std::ptrdiff_t>(kept));
            start.moves = level["remainingMoves"].get<int>();
            start.chooser = NumberChooser{};
            if (HintSearch::Find(start).verdict != HintVerdict::Win) continue;
            ++chooserWins;
            for (unsigned seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE("level " + std::to_string(index) + ", presets kept " + std::to_string(kept) +
                             ", seed " + std::to_string(seed));
                Game game{start, std::mt19937(seed)};
                int number = game.NextNumber();
                while (game.position.board.TileCount() > 0 && game.position.moves > 0) {
                    HintPosition now = game.position;
                    now.known.insert(now.known.begin(), number);
                    const Hint hint = HintSearch::Find(now);
                    ASSERT_EQ(hint.verdict, HintVerdict::Win) << game.position.board.Encode();
                    Turn::Play(game.position.board, hint.column, number, 1);
                    --game.position.moves;
                    if (game.position.board.TileCount() > 0) number = game.NextNumber();
                }
                EXPECT_EQ(game.position.board.TileCount(), 0);
            }
        }
    }
    EXPECT_GT(chooserWins, 0);
}

// Every shipped level, as it starts, gets an answer within the budget.
TEST(HintSearch, AnswersEveryShippedLevelFromItsStartWithinTheBudget) {
    for (const char* list : {"built_in_levels.json", "database.json"}) {
        const nlohmann::json levels = ShippedLevels(list);
        for (std::size_t index = 0; index < levels.size(); ++index) {
            SCOPED_TRACE(std::string(list) + " level " + std::to_string(index));
            const nlohmann::json& level = levels[index];
            const Hint hint = HintSearch::Find(Position(level["encodedLevel"].get<std::string>().c_str(),
                                                        level["presetNumbers"].get<std::vector<int>>(),
                                                        level["remainingMoves"].get<int>()));
            EXPECT_NE(hint.verdict, HintVerdict::NotFound) << hint.positions;
            EXPECT_NE(hint.verdict, HintVerdict::NoWin);
        }
    }
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
