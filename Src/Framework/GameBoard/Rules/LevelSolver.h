#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/MatchRule.h"
#include "Framework/GameBoard/Rules/NumberChooser.h"
#include "Framework/GameBoard/Rules/SolvedPositions.h"

namespace Src::Framework::GameBoard::Rules {

enum class SolveVerdict {
    Won,      // `shots` wins the level
    Lost,     // the whole search ran: no sequence of shots wins with the preset numbers
    Unknown,  // the budget ran out before either was shown
};

struct SolveResult {
    SolveVerdict verdict = SolveVerdict::Unknown;
    std::vector<int> shots;         // the winning columns, 0 to 8, when won (past a random draw of the
                                    // chooser: the line of play for one of its draws)
    std::uint64_t positions = 0;    // positions searched; a rough measure of how hard the level is to see through
};

// Decides whether a level can be won with its preset numbers alone, within its moves, by playing the
// game's own rules on every sequence of columns. A shot goes only into a column that is not full, as
// in the game, and the level is lost at once when the board fills up.
//
// The search is depth first and tries first the shots that leave the fewest tiles. It runs in rounds:
// the first allows no shot that clears nothing, the next one such shot, and so on, until the last
// round allows any shot, so a win made of useful shots is found early and a loss is proven only by a
// search of every sequence. It remembers every position (board, shots made) it has proven lost, with
// the round's allowance, and treats a board and its mirror image as one, since the rules treat left
// and right alike. Positions are plain values on the stack and the memory of lost positions
// is allocated up front and grows only by doubling, so the search allocates nothing per position.
//
// It can also look ahead from a position in play, where the chooser hands out the numbers after the
// known ones (SolveAhead). The chooser's patterns follow from the board and its cycle; its random
// fallback may hand out the last tile of any column, so there a win either has to hold whatever it
// draws, or may count on the luckiest draw. The chooser reads the board from the left, so a board and
// its mirror image are then two positions.
//
// One solver can solve many levels in turn; `Solve` may be called again and again.
class LevelSolver {
public:
    static constexpr std::uint64_t DefaultBudget = 50'000'000;
    // The search goes one call deeper per shot; longer sequences are not searched (verdict Unknown).
    static constexpr int MaxShots = 128;

    explicit LevelSolver(std::uint64_t positionBudget = DefaultBudget) : budget(positionBudget) {}

    // `presets` are the numbers handed out in turn; only the first min(presets, moves) are shot. The
    // board's tiles and those numbers must be digits 0 to 9, and there may be at most MaxShots of them;
    // otherwise the verdict is Unknown.
    SolveResult Solve(const Board& board, const std::vector<int>& presets, int moves);

    enum class Draws {
        Every,     // a win holds whatever the chooser's random fallback draws
        Luckiest,  // a win may count on the fallback drawing the best number for it
    };
    // From a position in play with `moves` shots left: the `known` numbers come first (the one waiting to
    // be shot, then the preset numbers still to come), then the chooser, from where its cycle stands.
    // Numbers and tiles must be digits, and `moves` at most MaxShots; otherwise the verdict is Unknown.
    SolveResult SolveAhead(const Board& board, const std::vector<int>& known, int moves, const NumberChooser& chooser,
                           Draws draws);

private:
    SolveResult Run(const Board& board, const std::vector<int>& known, int shots);
    // True when the position can be won; throws nothing, stops when the budget is spent.
    bool Search(const Board& board, int shot, int wasteLeft, const NumberChooser& cycle);
    // The shots of one number into every open column.
    bool TryNumber(const Board& board, int shot, int allowance, int number, const NumberChooser& cycleAfter);
    // The chooser's random fallback: every number it could draw.
    bool TryDraws(const Board& board, int shot, int allowance, const NumberChooser& cycleAfter);
    bool CannotBeCleared(const Board& board, int shot) const;
    SolvedPositions::Key KeyOf(const Board& board, int shot, const NumberChooser& cycle) const;

    std::uint64_t budget;
    std::uint64_t positions = 0;
    bool outOfBudget = false;
    int shotLimit = 0;
    bool chooserServes = false;  // after `numbers`, until the shots run out
    Draws draws = Draws::Every;
    NumberChooser start;
    std::vector<int> numbers;
    // Per shot index: how many of the numbers from there on fall in each match class.
    std::vector<std::array<int, MatchRule::ClassCount>> numbersLeftByClass;
    std::vector<int> path;
    std::vector<int> winningShots;
    SolvedPositions lost;
};

}  // namespace Src::Framework::GameBoard::Rules
