#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard {

// The bridge between the scene's tiles and the rules: the board the rules see, and the tile in a cell
// the rules name.
class BoardView {
public:
    BoardView() = delete;

    // The numbers of the live columns. A slot whose tile is gone reads as Rules::Board::NoTile, which
    // matches nothing; columns past the ninth and tiles past the ninth row are left out.
    static Rules::Board Read(const std::vector<Column>& columns);
    // The slot of a cell; the cell must be on the board.
    static Engine::Ref<NumberSystem::NumberTransform>& TileAt(std::vector<Column>& columns, Rules::Cell cell);
};

}  // namespace Src::Framework::GameBoard
