#pragma once

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/CellList.h"

namespace Src::Framework::GameBoard::Rules {

// Taking tiles out and closing the columns up towards the top.
class CloseUp {
public:
    // Which cells go, by column and row.
    using Marks = std::array<std::array<bool, Board::RowCount>, Board::ColumnCount>;

    CloseUp() = delete;

    // Removes the cells (each listed once) and closes every column up, lost slots (Board::NoTile)
    // with them. Returns whether any tile left on the board changed its row, which is what makes the
    // game slide tiles and check the whole board again; removing tiles with nothing below them moves
    // nothing.
    template <std::size_t Capacity>
    static bool Remove(Board& board, const FixedCells<Capacity>& cells) {
        Marks marks{};
        for (const Cell cell : cells) marks[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)] = true;
        return Compact(board, marks);
    }

private:
    static bool Compact(Board& board, const Marks& removed);
};

}  // namespace Src::Framework::GameBoard::Rules
