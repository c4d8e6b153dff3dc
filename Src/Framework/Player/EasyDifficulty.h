#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/Rules/NumberChooser.h"

namespace Src::Framework::Player {

// The game's chooser: offers a number that would match at once, cycling through five patterns so the
// same kind of help does not come turn after turn, and never the same pattern number twice in a row.
// When no pattern helps, it hands out the last tile of a column picked at random.
class EasyDifficulty {
public:
    // Keeps a reference to the board's live columns, so it always sees the current board.
    explicit EasyDifficulty(const std::vector<GameBoard::Column>& columns);
    EasyDifficulty(const std::vector<GameBoard::Column>&& columns) = delete;

    int GetNumber();

    // The pattern scans: a number, or 0 when no column qualifies.
    int GetThreeNumbers() const;
    int GetTwoHorizontalNumbers() const;
    int GetTwoPlusSignNumbers() const;
    int GetLeftNumber() const;
    int GetRightNumber() const;
    int GetRandomNumber() const;

    // Where the pattern cycle stands, for a look ahead at the numbers to come.
    const GameBoard::Rules::NumberChooser& Chooser() const { return chooser; }

private:
    const std::vector<GameBoard::Column>* columns;
    // The pattern cycle itself lives with the rules, so the level tools hand out the same numbers.
    GameBoard::Rules::NumberChooser chooser;
};

}  // namespace Src::Framework::Player
