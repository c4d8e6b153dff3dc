/*
 * Turns column and row indices into world positions by centring the board, then moving half a cell
 * to reach each cell's middle.
 */
#include "Framework/GameBoard/BoardGeometry.h"

namespace Src::Framework::GameBoard {

// With 9 columns, column 0 gives 0 - 4.5 + 0.5 = -4 and column 8 gives 4.
float BoardGeometry::ColumnX(int column, int columnCount) {
    return static_cast<float>(column) - static_cast<float>(columnCount) * 0.5f + 0.5f;
}

float BoardGeometry::RowY(int row, int rowCount) {
    return static_cast<float>(rowCount) * 0.5f - static_cast<float>(row) - 0.5f;
}

Engine::Vector3 BoardGeometry::CellCenter(int column, int row, int columnCount, int rowCount) {
    return {ColumnX(column, columnCount), RowY(row, rowCount), 0.0f};
}

Engine::Vector3 BoardGeometry::LandingCell(int column, int tileCount, int columnCount, int rowCount) {
    return CellCenter(column, tileCount, columnCount, rowCount);
}

}  // namespace Src::Framework::GameBoard
