#pragma once

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

// The standard chooser's look at the board for a number worth handing to the player. For column c
// holding n tiles, A is its last tile (right above where a shot lands), and L and R are the tiles in
// row n of the columns to its left and right (right beside the landing cell), present only when those
// columns are that long. Each scan walks the columns from the left and answers with the first column
// that qualifies, or 0. A slot holding no tile counts as absent.
class ChooserScans {
public:
    ChooserScans() = delete;

    // A matches both L and R: returns A.
    static int ThreeNumbers(const Board& board);
    // L matches R (under a column holding a tile): returns L.
    static int TwoHorizontalNumbers(const Board& board);
    // A matches L or R, with both present: returns A.
    static int TwoPlusSignNumbers(const Board& board);
    // A matches L; never the first column. Returns A.
    static int LeftNumber(const Board& board);
    // A matches R; never the last column. Returns A.
    static int RightNumber(const Board& board);

    // The random fallback, with its random start given: from column `start` onwards, wrapping round the
    // nine columns, the last tile of the first column that holds one; 1 on an empty board.
    static int LastTileFrom(const Board& board, int start);
    // The same walk, but the tile in row `pickRow(tileCount)` of that column (a random row, for the
    // hard chooser). `pickRow` is only called for a column that holds tiles.
    template <class PickRow>
    static int TileFrom(const Board& board, int start, PickRow pickRow) {
        for (int step = 0; step < Board::ColumnCount; ++step) {
            const int column = (start + step) % Board::ColumnCount;
            const int count = board.Count(column);
            if (count == 0) continue;
            const int row = pickRow(count);
            if (row < 0 || row >= count) continue;
            const int number = board.At(column, row);
            if (number != Board::NoTile) return number;
        }
        return EmptyBoardNumber;
    }

    static constexpr int EmptyBoardNumber = 1;
};

}  // namespace Src::Framework::GameBoard::Rules
