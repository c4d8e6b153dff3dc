#pragma once

#include <array>
#include <vector>

#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/GameBoard/Column.h"

namespace Src::Framework::GameBoard::Checkers {

// One cell of the board: the column from the left and the index in that column's list (row from the top).
struct Cell {
    int Column = 0;
    int Index = 0;

    constexpr bool operator==(const Cell&) const = default;
};

// How many tiles each of the nine columns holds.
using ColumnCounts = std::array<int, BoardGeometry::ColumnCount>;

// The numbers on the board, column by column from the left, each from the top down.
using BoardNumbers = std::vector<std::vector<int>>;

// A slot of BoardNumbers that holds no tile; it never matches anything.
inline constexpr int NoTile = -1;

// Two numbers go together when they are equal or make 10.
bool Matches(int first, int second);

// The cells a landing in column `xCoord` is tested against, in the order they are tested: the tile it
// landed against, then the tiles beside the landing cell in the left and right columns. `yCoord` is the
// index of the tile landed against, -1 for an empty column. A side column is only reached when it is
// long enough to have a tile right beside the landed number, so nothing is ever reached diagonally.
std::vector<Cell> LandingNeighbourhood(int xCoord, int yCoord, const ColumnCounts& counts);

// Every tile that forms a matching pair with its right-hand or lower neighbour, each tile once, in the
// order first found: all side-by-side pairs column by column, then all pairs one above the other.
std::vector<Cell> BoardMatches(const BoardNumbers& numbers);

// The plain views of a real board; a missing or destroyed tile reads as NoTile. Columns past the
// ninth are not counted; columns a short board lacks count as empty.
ColumnCounts CountTiles(const std::vector<Column>& columns);
BoardNumbers ReadNumbers(const std::vector<Column>& columns);

// The slot of a real board at a cell; the cell must be on the board.
Engine::Ref<NumberSystem::NumberTransform>& TileAt(std::vector<Column>& columns, Cell cell);

}  // namespace Src::Framework::GameBoard::Checkers
