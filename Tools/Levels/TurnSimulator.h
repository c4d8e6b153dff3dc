#pragma once

#include "BoardState.h"

namespace Tools::Levels {

struct TurnOutcome {
    bool fired = false;     // false when the column was full
    int points = 0;         // points the turn's removals earn
    int boardChecks = 0;    // board-wide checks that ran in the chain
    int tilesRemoved = 0;
};

// The game's turn rules without any animation: land a number, clear its matching neighbours, close
// the columns up and clear matching pairs board-wide for as long as tiles moved. Level designers use it
// to search for winning shot sequences; the game itself plays the same rules in its components.
class TurnSimulator {
public:
    static bool Matches(int a, int b) { return a == b || a + b == 10; }
    static TurnOutcome Shoot(BoardState& board, int column, int number, int levelMultiplier);

private:
    // Removes every tile of a matching pair; true when that leaves a gap above another tile.
    static bool ClearBoardPairs(BoardState& board, int& removed);
};

}  // namespace Tools::Levels
