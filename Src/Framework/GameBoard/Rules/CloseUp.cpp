#include "Framework/GameBoard/Rules/CloseUp.h"

namespace Src::Framework::GameBoard::Rules {

bool CloseUp::Compact(Board& board, const Marks& removed) {
    bool moved = false;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        auto& tiles = board.cells[static_cast<std::size_t>(column)];
        const auto& gone = removed[static_cast<std::size_t>(column)];
        int kept = 0;
        for (int row = 0; row < board.Count(column); ++row) {
            if (gone[static_cast<std::size_t>(row)]) continue;
            if (kept != row) {
                moved = true;
                tiles[static_cast<std::size_t>(kept)] = tiles[static_cast<std::size_t>(row)];
            }
            ++kept;
        }
        board.counts[static_cast<std::size_t>(column)] = static_cast<std::int8_t>(kept);
    }
    return moved;
}

}  // namespace Src::Framework::GameBoard::Rules
