#pragma once

#include <string>

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules::Testing {

// Cells as "(column,row)" one after another, or "none": a failing comparison shows which cells differ.
std::string CellsText(const auto& cells) {
    std::string text;
    for (const Cell& cell : cells) text += "(" + std::to_string(cell.Column) + "," + std::to_string(cell.Row) + ")";
    return text.empty() ? "none" : text;
}

}  // namespace Src::Framework::GameBoard::Rules::Testing
