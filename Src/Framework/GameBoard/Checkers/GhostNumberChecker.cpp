#include "Framework/GameBoard/Checkers/GhostNumberChecker.h"

#include <cstddef>

#include "Framework/GameBoard/Checkers/MatchRules.h"

namespace Src::Framework::GameBoard::Checkers {

void GhostNumberChecker::Check(int xCoord, int yCoord, int number) {
    if (Columns == nullptr || xCoord < 0 || xCoord >= static_cast<int>(Columns->size()) ||
        xCoord >= BoardGeometry::ColumnCount) {
        return;
    }
    for (const Cell cell : LandingNeighbourhood(xCoord, yCoord, CountTiles(*Columns))) {
        const auto& list = (*Columns)[static_cast<std::size_t>(cell.Column)].NumberList;
        const auto& tile = list[static_cast<std::size_t>(cell.Index)];
        if (tile && Matches(tile->Number, number)) Highlight(*tile);
    }
}

void GhostNumberChecker::Highlight(NumberSystem::NumberTransform& tile) const {
    // At once, not faded: the preview follows the pointer from frame to frame.
    if (auto* sprite = tile.BackgroundSprite.Get()) sprite->SetColor(MatchedBGColor);
    if (auto* sprite = tile.ForegroundSprite.Get()) sprite->SetColor(MatchedFGColor);
    if (auto* label = tile.NumberText.Get()) label->SetColor(Engine::Color::White());
}

}  // namespace Src::Framework::GameBoard::Checkers
