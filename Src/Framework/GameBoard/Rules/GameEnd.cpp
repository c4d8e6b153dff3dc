#include "Framework/GameBoard/Rules/GameEnd.h"

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

GameOutcome GameEnd::Decide(int tileCount, int movesLeft) {
    if (tileCount == 0) return GameOutcome::Win;
    if (tileCount == Board::FullTileCount || movesLeft <= 0) return GameOutcome::Lose;
    return GameOutcome::Continue;
}

}  // namespace Src::Framework::GameBoard::Rules
