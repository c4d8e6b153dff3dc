#pragma once

#include <array>
#include <cstddef>

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

// A short list of cells kept in place, so finding matches allocates nothing.
template <std::size_t Capacity>
class FixedCells {
public:
    void Add(Cell cell) { cells[size++] = cell; }
    std::size_t Size() const { return size; }
    bool Empty() const { return size == 0; }
    const Cell& operator[](std::size_t index) const { return cells[index]; }
    const Cell* begin() const { return cells.data(); }
    const Cell* end() const { return cells.data() + size; }

private:
    std::array<Cell, Capacity> cells{};
    std::size_t size = 0;
};

// Any set of cells of one board.
using CellList = FixedCells<Board::FullTileCount>;
// The cells around a landing: the tile landed against and the two beside the landing cell, with room
// for the landed number itself when they are removed together.
using Neighbours = FixedCells<4>;

}  // namespace Src::Framework::GameBoard::Rules
