/*
 * Judges a position from two counts, testing for an empty board before the losing conditions, so 0
 * tiles with 0 moves wins.
 */
#include "Framework/GameBoard/Rules/GameEnd.h"

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

GameOutcome GameEnd::Decide(int tileCount, int movesLeft) {
    if (tileCount == 0) return GameOutcome::Win;
    if (IsFullBoard(tileCount) || movesLeft <= 0) return GameOutcome::Lose;
    return GameOutcome::Continue;
}

bool GameEnd::IsFullBoard(int tileCount) { return tileCount == Board::FullTileCount; }

}  // namespace Src::Framework::GameBoard::Rules
