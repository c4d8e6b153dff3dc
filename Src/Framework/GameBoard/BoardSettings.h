#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"

namespace Src::Framework::GameBoard {

// Sits on each board template and describes that board. All four are settings of the template.
class BoardSettings final : public Engine::Component {
public:
    std::vector<Column> Columns = std::vector<Column>(BoardGeometry::ColumnCount);
    int RowCount = BoardGeometry::RowCount;
    // Height of the board's top edge; the progress bar is placed from it.
    float TopPoint = 0.0f;
    // Height of the board's bottom edge; the player's number is placed from it.
    float LowPoint = 0.0f;
};

}  // namespace Src::Framework::GameBoard
