#pragma once

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/CellList.h"
#include "Framework/GameBoard/Rules/CloseUp.h"

namespace Src::Framework::GameBoard::Rules {

// The board-wide check: every tile that forms a matching pair with its right-hand or lower neighbour.
class BoardPairs {
public:
    BoardPairs() = delete;

    // Each such tile once, in the order first found: all side-by-side pairs column by column from the
    // top, then all pairs one above the other. Pairs are found on the board as it stands, so a run of
    // three or more goes whole.
    static CellList Find(const Board& board);
    // The same tiles marked on `marks` (which start clear) instead of listed, and how many they are:
    // all that a whole turn without animation needs, at a fraction of the cost.
    static int Mark(const Board& board, CloseUp::Marks& marks);
};

}  // namespace Src::Framework::GameBoard::Rules
