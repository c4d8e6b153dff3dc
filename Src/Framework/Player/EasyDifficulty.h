#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"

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

private:
    int NextPatternNumber();
    void ReopenFirstPatterns();

    const std::vector<GameBoard::Column>* columns;
    // Each pattern is tried at most once per cycle.
    bool threeNumbers = false;
    bool twoHorizontalNumbers = false;
    bool twoPlusSignNumbers = false;
    bool leftNumber = false;
    bool rightNumber = false;
    // The last pattern number handed out, or -1.
    int cachedNumber = -1;
};

}  // namespace Src::Framework::Player
