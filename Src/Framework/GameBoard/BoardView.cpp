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
            board.Push(static_cast<int>(column), tile ? tile->Number : Rules::Board::NoTile);
        }
    }
    return board;
}

Engine::Ref<NumberSystem::NumberTransform>& BoardView::TileAt(std::vector<Column>& columns, Rules::Cell cell) {
    return columns[static_cast<std::size_t>(cell.Column)].NumberList[static_cast<std::size_t>(cell.Row)];
}

}  // namespace Src::Framework::GameBoard
