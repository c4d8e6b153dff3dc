/*
 * Plays whole turns: a number lands, matching neighbours go with it, the columns close up, and
 * board-wide checks repeat for as long as a close-up moves a tile. The same turn is looked at in
 * two forms. Turn::Play changes the board it is given and returns totals, while TurnScript::Write
 * leaves its board alone and returns the steps along with the final board. Hand-made positions fix
 * what each should give, and seeded random boards then hold the two to the same result.
 */
#include "Framework/GameBoard/Rules/Turn.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "Framework/GameBoard/Rules/CellsText.h"
#include "Framework/GameBoard/Rules/TurnScript.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"

namespace Src::Framework::GameBoard::Rules {
namespace {

using Testing::CellsText;

// The expected outcome lists fired, landingRemoved, boardChecks, tilesRemoved and points. In the
// chain case the 7 takes the 7 beside it for 2 x 3 = 6; column 1 closes to 3, 2, 8, 4, and the
// first check takes 2 and 8 for 2 x 12 = 24. That makes 30 points and 4 tiles. The second check
// finds nothing but still counts, which gives 2 checks.
TEST(Turn, ResolvesLandingsClosesUpAndChainsBoardChecks) {
    struct Case {
        const char* name;
        const char* board;
        int column;
        int number;
        const char* after;
        TurnOutcome expected;
    };
    // Multiplier 3 throughout.
    const Case cases[] = {
        {"nothing matches: the number stays", "12;", 0, 4, "12;4;", {true, 0, 0, 0, 0}},
        {"the tile above goes with it; no gap, so no board check", "12;", 0, 9, "x2;", {true, 2, 0, 2, 6}},
        {"all three neighbours go, with nothing below them", "151;5x5;", 1, 5, "1x1;", {true, 4, 0, 4, 12}},
        {"a side tile with a tile below leaves a gap: one check finds nothing", "13;x7;x5;", 0, 7, "13;x5;",
         {true, 2, 1, 2, 6}},
        {"the first check pays 4 per tile and a second one runs after its slide", "13;x7;x2;x8;x4;", 0, 7,
         "13;x4;", {true, 2, 2, 4, 6 + 2 * 12}},
        {"into an empty column, against the first row beside it", "3x6;", 1, 7, "xx6;", {true, 2, 0, 2, 6}},
        {"a full column is not shot", "1;2;3;4;5;6;7;8;9;", 0, 9, "1;2;3;4;5;6;7;8;9;", {false, 0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Board board = *Board::FromEncoded(test.board);
        const TurnOutcome outcome = Turn::Play(board, test.column, test.number, 3);
        EXPECT_EQ(board.EncodeCompact(), test.after);
        EXPECT_EQ(outcome.fired, test.expected.fired);
        EXPECT_EQ(outcome.landingRemoved, test.expected.landingRemoved);
        EXPECT_EQ(outcome.boardChecks, test.expected.boardChecks);
        EXPECT_EQ(outcome.tilesRemoved, test.expected.tilesRemoved);
        EXPECT_EQ(outcome.points, test.expected.points);
    }
}

// A landing that removes only tiles with nothing below them never starts a board-wide check, however
// the tiles are animated: here the third turn scores 2 x 3 and the board keeps its pairs of 9s and 7s.
TEST(Turn, LandingThatLeavesNoGapRunsNoBoardCheck) {
    Board board = *Board::FromEncoded("3318x41x7;8367x84xx;29x6x59xx;78xxx77xx;32xxx99xx;5xxxx67xx;1xxxxxxxx;");
    // The 3 stops under a 6 with no tile at either side, and the 5 lands in empty column 4 between
    // an 8 and a 4, so both stay and pay nothing. The last 6 stops under the 6 of column 5, and
    // the two go for 6 points.
    const int shots[] = {3, 4, 5};
    const int numbers[] = {3, 5, 6};
    const int points[] = {0, 0, 6};
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        const TurnOutcome outcome = Turn::Play(board, shots[turn], numbers[turn], 3);
        EXPECT_EQ(outcome.points, points[turn]);
        EXPECT_EQ(outcome.boardChecks, 0);
    }
    // Encode writes all nine rows with their empty cells, unlike EncodeCompact, which drops the
    // empty end of the board.
    EXPECT_EQ(board.Encode(),
              "3318541x7;8367x84xx;29x6x59xx;78x3x77xx;32xxx99xx;5xxxxx7xx;1xxxxxxxx;xxxxxxxxx;xxxxxxxxx;");
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules

// A turn as the script of steps the game plays.
namespace Src::Framework::GameBoard::Rules {
namespace {

// Writes one close-up as text: "close 1:2>1,3>2" means that in column 1 the tile of row 2 went to
// row 1 and the tile of row 3 to row 2. Columns are parted by spaces, and a close-up without
// slides reads "close none".
std::string ScriptCloseUpText(const CloseUpStep& step) {
    std::string text;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        const ColumnMoves& moves = step.columns[static_cast<std::size_t>(column)];
        // Skipping columns without moves also guards the pop_back below, which would otherwise
        // strip the colon instead of a trailing comma.
        if (moves.Empty()) continue;
        text += (text.empty() ? "" : " ") + std::to_string(column) + ":";
        for (const TileMove move : moves) text += std::to_string(move.FromRow) + ">" + std::to_string(move.ToRow) + ",";
        text.pop_back();
    }
    return "close " + (text.empty() ? std::string("none") : text);
}

// The script as one line: each step in the order the game plays it.
std::string ScriptText(const TurnScript& script) {
    if (!script.landing.fired) return "refused";
    std::string text = "land " + CellsText(std::array<Cell, 1>{script.landing.landed}) + " takes " +
                       CellsText(script.landing.matching) + " at " + std::to_string(script.landing.pointsPerTile);
    for (std::size_t step = 0; step < script.closeUps.size(); ++step) {
        text += " | " + ScriptCloseUpText(script.closeUps[step]);
        // A script holds one more close-up than checks, so the last close-up has no check after
        // it. With no match there are no close-ups either, and the text ends with the landing.
        if (step < script.boardChecks.size()) {
            const BoardCheckStep& check = script.boardChecks[step];
            text += " | check " + std::to_string(check.check) + " takes " + CellsText(check.removed) + " at " +
                    std::to_string(check.pointsPerTile);
        }
    }
    return text;
}

// The landing text names the neighbours taken but not the landed number, which is paid for as
// well: "takes (0,0) at 3" is worth 6 points. The check that finds nothing is still written, at
// the price it would have paid per tile.
TEST(TurnScript, ListsTheLandingEachCheckAndEachColumnsSlidesInPlayingOrder) {
    struct Case {
        const char* name;
        const char* board;
        int column;
        int number;
        const char* script;
        int points;
        const char* after;
    };
    // Multiplier 3 throughout: a landing pays 3 a tile, the first check 12, the second 27.
    const Case cases[] = {
        {"nothing matches: no close-up at all", "12;", 0, 4, "land (0,1) takes none at 3", 0, "12;4;"},
        {"the tile above goes with it and leaves no gap", "12;", 0, 9, "land (0,1) takes (0,0) at 3 | close none", 6,
         "x2;"},
        {"into an empty column, against the top tile beside it", "3x6;", 1, 7,
         "land (1,0) takes (0,0) at 3 | close none", 6, "xx6;"},
        {"a side tile with tiles below: they slide top first, then two checks", "13;x7;x2;x8;x4;", 0, 7,
         "land (0,1) takes (1,1) at 3 | close 1:2>1,3>2,4>3 | check 1 takes (1,1)(1,2) at 12 | close 1:3>1 | "
         "check 2 takes none at 27 | close none",
         6 + 2 * 12, "13;x4;"},
        {"all three neighbours go; two columns slide, and the check after finds nothing", "152;5x5;6x7;", 1, 5,
         "land (1,1) takes (1,0)(0,1)(2,1) at 3 | close 0:2>1 2:2>1 | check 1 takes none at 12 | close none", 12,
         "1x2;6x7;"},
        {"a full column refuses the shot", "1;2;3;4;5;6;7;8;9;", 0, 9, "refused", 0, "1;2;3;4;5;6;7;8;9;"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Board board = *Board::FromEncoded(test.board);
        const TurnScript script = TurnScript::Write(board, test.column, test.number, 3);
        EXPECT_EQ(ScriptText(script), test.script);
        EXPECT_EQ(script.Points(), test.points);
        EXPECT_EQ(script.after.EncodeCompact(), test.after);
    }
}

// Turn::Play tallies the same steps: on seeded boards its board, points, removals and checks are the
// script's, and every script ends in the one close-up that moves nothing.
TEST(TurnScript, PlayIsTheScriptTalliedOnSeededBoards) {
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> height(0, Board::RowCount);
    std::uniform_int_distribution<int> digit(1, 9);
    std::uniform_int_distribution<int> column(0, Board::ColumnCount - 1);
    int chains = 0;
    for (int round = 0; round < 400; ++round) {
        Board board;
        for (int c = 0; c < Board::ColumnCount; ++c) {
            for (int row = height(random); row > 0; --row) board.Push(c, digit(random));
        }
        const int shot = column(random);
        const int number = digit(random);
        // Runs through the multipliers 1 to 5, so the two forms are also compared on pricing.
        const int multiplier = 1 + round % 5;
        SCOPED_TRACE(board.Encode() + " column " + std::to_string(shot) + " number " + std::to_string(number));

        const TurnScript script = TurnScript::Write(board, shot, number, multiplier);
        // Play works on its board in place, so it gets a copy and the script is written from the
        // untouched one.
        Board played = board;
        const TurnOutcome outcome = Turn::Play(played, shot, number, multiplier);
        EXPECT_EQ(played, script.after);
        EXPECT_EQ(outcome.fired, script.landing.fired);
        EXPECT_EQ(outcome.points, script.Points());
        EXPECT_EQ(outcome.tilesRemoved, script.TilesRemoved());
        EXPECT_EQ(outcome.landingRemoved, script.landing.TilesRemoved());
        EXPECT_EQ(outcome.boardChecks, static_cast<int>(script.boardChecks.size()));
        // Covers a refused shot as well as a number that just stays. The checks below must be
        // skipped here, because back() needs at least one close-up.
        if (!script.landing.Matched()) {
            EXPECT_TRUE(script.closeUps.empty());
            continue;
        }
        // This has to stop the test on failure: it proves the list is not empty before the loop
        // and back() read it.
        ASSERT_EQ(script.closeUps.size(), script.boardChecks.size() + 1);
        for (std::size_t step = 0; step + 1 < script.closeUps.size(); ++step) EXPECT_TRUE(script.closeUps[step].Moved());
        EXPECT_FALSE(script.closeUps.back().Moved());
        // Two checks mean that tiles slid again after the first one, so the round was a real
        // chain.
        chains += script.boardChecks.size() >= 2 ? 1 : 0;
    }
    // The seed gives chains, so the loop above checked more than single landings.
    EXPECT_GT(chains, 10);
}

// A close-up closes every gap, lost slots too, and names each sliding tile's rows, top one first.
TEST(TurnSteps, CloseUpNamesEverySlideAndWhatEachColumnKeeps) {
    Board board = *Board::FromEncoded("123;456;789;1x2;");
    // Cells are indexed [column][row]. Column 0 becomes 1, two lost slots, 1, so its last tile
    // jumps from row 3 to row 1. Column 2 loses its top slot, and its other three tiles each move
    // up by one.
    board.cells[0][1] = Board::NoTile;
    board.cells[0][2] = Board::NoTile;
    board.cells[2][0] = Board::NoTile;
    const CloseUpStep step = TurnSteps::CloseUp(board);
    EXPECT_EQ(ScriptCloseUpText(step), "close 0:3>1 2:1>0,2>1,3>2");
    EXPECT_EQ(step.counts[0], 2);
    EXPECT_EQ(step.counts[1], 3);
    EXPECT_EQ(step.counts[2], 3);
    EXPECT_EQ(board.EncodeCompact(), "126;159;x82;");
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Rules
