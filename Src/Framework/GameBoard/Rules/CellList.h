#pragma once

#include <cstddef>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/FixedList.h"

namespace Src::Framework::GameBoard::Rules {

// A short list of cells kept in place, so finding matches allocates nothing.
template <std::size_t Capacity>
using FixedCells = FixedList<Cell, Capacity>;

// Any set of cells of one board.
using CellList = FixedCells<Board::FullTileCount>;
// The cells around a landing: the tile landed against and the two beside the landing cell, with room
// for the landed number itself when they are removed together.
using Neighbours = FixedCells<4>;

}  // namespace Src::Framework::GameBoard::Rules
