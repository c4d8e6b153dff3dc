#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/TurnStep.h"

namespace Src::Framework::GameBoard {

// The bridge between the scene's tiles and the rules: the board the rules see, and the tile in a cell
// the rules name.
class BoardView {
public:
    BoardView() = delete;

    // The numbers of the live columns. A slot whose tile is gone reads as Rules::Board::NoTile, which
    // matches nothing; columns past the ninth and tiles past the ninth row are left out.
    static Rules::Board Read(const std::vector<Column>& columns);
    // The live tiles in the rows they last settled in (their `Row`), with gaps where tiles have been
    // taken out of the lists since: the board a close-up starts from. A row that is not below the
    // one before it, or off the board, is read as the next row down.
    static Rules::Board ReadAsHeld(const std::vector<Column>& columns);
    // Closes the lists up the way a close-up step says: each moving tile takes the slot of its new
    // row, and each column keeps as many slots as the step leaves it.
    static void ApplyCloseUp(std::vector<Column>& columns, const Rules::CloseUpStep& closeUp);
    // The slot of a cell; the cell must be on the board.
    static Engine::Ref<NumberSystem::NumberTransform>& TileAt(std::vector<Column>& columns, Rules::Cell cell);
};

}  // namespace Src::Framework::GameBoard
