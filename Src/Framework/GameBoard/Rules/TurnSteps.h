#pragma once

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/TurnStep.h"

namespace Src::Framework::GameBoard::Rules {

// A turn taken one step at a time, on a board whose removed tiles leave gaps (Board::NoTile) until
// the next close-up. The game plays these steps with its animations in between; a whole turn without
// animation is the same steps one after the other:
//   landing; if it matched: close-up; while that close-up moved a tile: board-wide check, close-up.
class TurnSteps {
public:
    TurnSteps() = delete;

    // Shoots `number` into `column`: it lands below the column's last tile. A full column or one off
    // the board refuses the shot and the board stays as it is.
    static LandingStep Land(Board& board, int column, int number, int multiplier);
    // The same for a number already in place as the last tile of column `xCoord`; `yCoord` is the row
    // of the tile it landed against (-1 for an empty column).
    static LandingStep Landed(Board& board, int xCoord, int yCoord, int number, int multiplier);
    // The `check`-th board-wide check of the turn, on the board as it stands.
    static BoardCheckStep CheckBoard(Board& board, int check, int multiplier);
    // Closes every gap: each tile below one slides up to the row its place in the column calls for.
    static CloseUpStep CloseUp(Board& board);
    // The same into a step kept from before, so a search closing up millions of boards clears only
    // the counts instead of a whole new step.
    static void CloseUp(Board& board, CloseUpStep& into);
};

}  // namespace Src::Framework::GameBoard::Rules
