#pragma once

#include <array>
#include <cstddef>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/CellList.h"
#include "Framework/GameBoard/Rules/FixedList.h"
#include "Framework/GameBoard/Rules/Scoring.h"

namespace Src::Framework::GameBoard::Rules {

// A tile sliding up its column, from the row it held to the row it belongs in.
struct TileMove {
    int FromRow = 0;
    int ToRow = 0;

    constexpr bool operator==(const TileMove&) const = default;
};

// The tiles of one column that slide up in a close-up, top one first.
using ColumnMoves = FixedList<TileMove, Board::RowCount>;

// The number lands, and takes its matching neighbours with it.
struct LandingStep {
    bool fired = false;   // false when the column was full or off the board
    Cell landed;          // where the number came to rest
    int number = 0;
    Neighbours matching;  // the neighbours that go, in the order they are tested; the landed number not listed
    int pointsPerTile = 0;

    // The landed number goes only when at least one neighbour goes with it.
    bool Matched() const { return !matching.Empty(); }
    int TilesRemoved() const { return Matched() ? static_cast<int>(matching.Size()) + 1 : 0; }
    int Points() const { return Scoring::Times(TilesRemoved(), pointsPerTile); }
};

// One board-wide check: every tile in a matching pair, each once, in the order first found.
struct BoardCheckStep {
    int check = 0;  // 1 for the turn's first board-wide check
    CellList removed;
    int pointsPerTile = 0;

    int Points() const { return Scoring::Times(static_cast<int>(removed.Size()), pointsPerTile); }
};

// The columns closing up after a removal: which tiles slide, and how many tiles each column keeps.
struct CloseUpStep {
    std::array<ColumnMoves, Board::ColumnCount> columns;
    std::array<int, Board::ColumnCount> counts{};

    // Nothing slid: the chain is over and the turn goes to the game-end check.
    bool Moved() const {
        for (const ColumnMoves& moves : columns) {
            if (!moves.Empty()) return true;
        }
        return false;
    }
};

}  // namespace Src::Framework::GameBoard::Rules
