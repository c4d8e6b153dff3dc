#include "Framework/GameBoard/Rules/CloseUp.h"

#include "Framework/GameBoard/Rules/TurnSteps.h"

namespace Src::Framework::GameBoard::Rules {

bool CloseUp::Compact(Board& board, const Marks& removed) {
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int row = 0; row < board.Count(column); ++row) {
            if (removed[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]) {
                board.cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = Board::NoTile;
            }
        }
    }
    // The turn's own close-up step, so there is one way for the columns to close.
    return TurnSteps::CloseUp(board).Moved();
}

}  // namespace Src::Framework::GameBoard::Rules
