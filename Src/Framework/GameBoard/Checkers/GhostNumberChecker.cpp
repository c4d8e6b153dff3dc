/*
 * Recolours the tiles that a shot would take, without changing the column lists. A caller gives
 * either an exact landing or just a column; both ways read the board into plain numbers, ask the
 * landing rules for the cells and paint the tiles found there. The earlier colours are not kept
 * here.
 */
#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"

#include <cstddef>

#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/Landing.h"

namespace Src::Framework::GameBoard::Checkers {

void GhostNumberChecker::Check(int xCoord, int yCoord, int number) {
    // The column must lie within both the real list and the fixed board width, since either may be
    // the smaller.
    if (Columns == nullptr || xCoord < 0 || xCoord >= static_cast<int>(Columns->size()) ||
        xCoord >= BoardGeometry::ColumnCount) {
        return;
    }
    for (const Rules::Cell cell : Rules::Landing::Matching(BoardView::Read(*Columns), xCoord, yCoord, number)) {
        // A slot can be empty even when its cell is on the board, so the reference is tested
        // before use.
        if (const auto& tile = BoardView::TileAt(*Columns, cell)) Highlight(*tile);
    }
}

void GhostNumberChecker::Preview(int column, int number) {
    if (Columns == nullptr || column < 0 || column >= static_cast<int>(Columns->size())) return;
    for (const Rules::Cell cell : Rules::Landing::ShotTakes(BoardView::Read(*Columns), column, number)) {
        if (const auto& tile = BoardView::TileAt(*Columns, cell)) Highlight(*tile);
    }
}

void GhostNumberChecker::Highlight(NumberSystem::NumberTransform& tile) const {
    // At once, not faded: the preview follows the pointer from frame to frame.
    if (auto* sprite = tile.BackgroundSprite.Get()) sprite->SetColor(MatchedBGColor);
    if (auto* sprite = tile.ForegroundSprite.Get()) sprite->SetColor(MatchedFGColor);
    if (auto* label = tile.NumberText.Get()) label->SetColor(Engine::Color::White());
}

}  // namespace Src::Framework::GameBoard::Checkers
