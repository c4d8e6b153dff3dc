#pragma once

#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/TurnStep.h"

namespace Src::Framework::GameBoard::Rules {

// A whole turn as the steps the game plays, in order: the landing; when it matched, a close-up; then,
// for as long as the last close-up moved a tile, a board-wide check and another close-up. So there is
// one close-up more than there are board-wide checks, and the last close-up moves nothing.
struct TurnScript {
    LandingStep landing;
    std::vector<CloseUpStep> closeUps;
    std::vector<BoardCheckStep> boardChecks;
    Board after;  // the board once the turn has settled

    // What the turn's removals are worth, held to the range of an int.
    int Points() const;
    int TilesRemoved() const;

    // Plays the shot on a copy of `board`.
    static TurnScript Write(const Board& board, int column, int number, int multiplier);
};

}  // namespace Src::Framework::GameBoard::Rules
