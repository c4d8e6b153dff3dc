#pragma once

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

struct TurnOutcome {
    bool fired = false;        // false when the column was full and nothing was shot
    int landingRemoved = 0;    // tiles the landing removed, itself included; 0 when nothing matched
    int boardChecks = 0;       // board-wide checks run, the last one (which found nothing to move) included
    int tilesRemoved = 0;      // by the landing and the board-wide checks together
    int points = 0;            // what the turn's removals are worth
};

// One whole turn without any animation, exactly as the game resolves it: the number lands at the open
// end of the column and takes its matching neighbours with it; when that leaves a tile out of its row
// the columns close up and the whole board is checked, again and again for as long as tiles move.
class Turn {
public:
    Turn() = delete;

    static TurnOutcome Play(Board& board, int column, int number, int multiplier);
};

}  // namespace Src::Framework::GameBoard::Rules
