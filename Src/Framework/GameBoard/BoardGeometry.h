#pragma once

#include "Engine/Core/Vector3.h"

namespace Src::Framework::GameBoard {

// Where cells are, in world units: one cell is one unit and the board is centred on the origin, with
// row 0 at the top. Every part that places or aims at a tile asks here.
class BoardGeometry {
public:
    BoardGeometry() = delete;

    // The board every level is played on; matching and the end-of-level checks count on it.
    static constexpr int ColumnCount = 9;
    static constexpr int RowCount = 9;
    static constexpr int CellCount = ColumnCount * RowCount;

    static float ColumnX(int column, int columnCount = ColumnCount);
    static float RowY(int row, int rowCount = RowCount);
    static Engine::Vector3 CellCenter(int column, int row, int columnCount = ColumnCount, int rowCount = RowCount);

    // A shot into a column that holds `tileCount` tiles comes to rest in the row right below the last one.
    static Engine::Vector3 LandingCell(int column, int tileCount, int columnCount = ColumnCount,
                                       int rowCount = RowCount);
};

}  // namespace Src::Framework::GameBoard
