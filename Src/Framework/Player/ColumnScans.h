#pragma once

#include <vector>

#include "Framework/GameBoard/Column.h"

namespace Src::Framework::Player {

// Looks at the board for a number worth handing to the player. For column c holding n tiles, A is its
// last tile (right above where a shot lands), and L and R are the tiles at index n of the columns to
// its left and right (right beside the landing cell), present only when those columns are that long.
// Each scan walks the columns from the left and answers with the first column that qualifies, or 0.
// A tile whose object is gone counts as absent. The scans themselves are the rules' (Rules::ChooserScans);
// this reads the live board for them and draws the random numbers from the engine's generator.
class ColumnScans {
public:
    using Columns = std::vector<GameBoard::Column>;

    ColumnScans() = delete;

    // A matches both L and R: returns A.
    static int ThreeNumbers(const Columns& columns);
    // L matches R (under a column holding a tile): returns L.
    static int TwoHorizontalNumbers(const Columns& columns);
    // A matches L or R: returns A.
    static int TwoPlusSignNumbers(const Columns& columns);
    // A matches L; never the first column. Returns A.
    static int LeftNumber(const Columns& columns);
    // A matches R; never the last column. Returns A.
    static int RightNumber(const Columns& columns);

    // From a random one of the nine column positions onwards (wrapping round), the last tile of the
    // first column that holds one; 1 on an empty board.
    static int LastTileOfRandomColumn(const Columns& columns);
    // A column position from 0 to 8 drawn from the engine's generator, where the random walks start.
    static int RandomColumnStart();
    // The same walk, but a random tile of that column.
    static int RandomTileOfRandomColumn(const Columns& columns);
};

}  // namespace Src::Framework::Player
