/*
 * Translates between the scene's lists of tile references and the fixed-size number board of the
 * rules. Read takes a tile's list position as its row, while ReadAsHeld trusts the tile's own Row
 * where it can; ApplyCloseUp writes a computed step back into the lists. These three stay within
 * both the lists and the board, but TileAt indexes unchecked.
 */
#include "Framework/GameBoard/BoardView.h"

#include <algorithm>
#include <cstddef>

namespace Src::Framework::GameBoard {

Rules::Board BoardView::Read(const std::vector<Column>& columns) {
    Rules::Board board;
    const std::size_t shared = std::min<std::size_t>(columns.size(), Rules::Board::ColumnCount);
    for (std::size_t column = 0; column < shared; ++column) {
        for (const auto& tile : columns[column].NumberList) {
            if (board.IsFull(static_cast<int>(column))) break;
            // An empty slot is pushed too, so board rows keep matching list positions, which
            // TileAt relies on.
            board.Push(static_cast<int>(column), tile ? tile->Number : Rules::Board::NoTile);
        }
    }
    return board;
}

Rules::Board BoardView::ReadAsHeld(const std::vector<Column>& columns) {
    Rules::Board board;
    const std::size_t shared = std::min<std::size_t>(columns.size(), Rules::Board::ColumnCount);
    for (std::size_t column = 0; column < shared; ++column) {
        auto& cells = board.cells[column];
        int lastRow = -1;
        for (const auto& tile : columns[column].NumberList) {
            if (!tile) continue;
            const bool inOrder = tile->Row > lastRow && tile->Row < Rules::Board::RowCount;
            // Rows 0, 3, 3 are read as 0, 3, 4: rows 1 and 2 become gaps, and the repeated 3 moves
            // to the next row down.
            const int row = inOrder ? tile->Row : lastRow + 1;
            if (row >= Rules::Board::RowCount) break;
            for (int gap = lastRow + 1; gap < row; ++gap) cells[static_cast<std::size_t>(gap)] = Rules::Board::NoTile;
            cells[static_cast<std::size_t>(row)] = tile->Number;
            lastRow = row;
        }
        // An empty column leaves lastRow at -1, which gives a count of 0.
        board.counts[column] = static_cast<std::int8_t>(lastRow + 1);
    }
    return board;
}

void BoardView::ApplyCloseUp(std::vector<Column>& columns, const Rules::CloseUpStep& closeUp) {
    const std::size_t shared = std::min<std::size_t>(columns.size(), Rules::Board::ColumnCount);
    for (std::size_t column = 0; column < shared; ++column) {
        auto& list = columns[column].NumberList;
        // Top down: a tile only ever moves up, into a slot that is empty or already moved on from.
        for (const Rules::TileMove move : closeUp.columns[column]) {
            const auto from = static_cast<std::size_t>(move.FromRow);
            const auto to = static_cast<std::size_t>(move.ToRow);
            // The old slot keeps its reference until it is overwritten or erased: A, empty, C with
            // a move from 2 to 1 becomes A, C, C, and a count of 2 then trims it to A, C.
            if (from < list.size() && to < list.size()) list[to] = list[from];
        }
        // Only the slots the board holds; a list longer than the board keeps its extra tiles.
        const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(closeUp.counts[column]), list.size());
        const std::size_t boardEnd = std::min<std::size_t>(list.size(), Rules::Board::RowCount);
        // With 11 slots and a count of 6, slots 6 to 8 are erased and the two extra tiles shift up
        // to 6 and 7.
        if (kept < boardEnd) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
                       list.begin() + static_cast<std::ptrdiff_t>(boardEnd));
        }
    }
}

Engine::Ref<NumberSystem::NumberTransform>& BoardView::TileAt(std::vector<Column>& columns, Rules::Cell cell) {
    return columns[static_cast<std::size_t>(cell.Column)].NumberList[static_cast<std::size_t>(cell.Row)];
}

}  // namespace Src::Framework::GameBoard
