#pragma once

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/CellList.h"

namespace Src::Framework::GameBoard::Rules {

// Where a shot lands and what it takes with it. A number shot into column `xCoord` lands below the
// column's last tile; `yCoord` is that tile's row (-1 for an empty column), so the number itself sits
// in row yCoord + 1.
class Landing {
public:
    // The right-hand neighbour exists up to here: every board has nine columns.
    static constexpr int LastColumnWithRightNeighbour = Board::ColumnCount - 2;

    Landing() = delete;

    // The cells a landing is tested against, in the order they are tested: the tile landed against,
    // then the tiles beside the landing cell in the left and right columns. A side column is reached
    // only when it is long enough to have a tile right beside the number, so never diagonally. A column
    // off the board has no neighbourhood.
    static Neighbours Neighbourhood(const Board& board, int xCoord, int yCoord);
    // The neighbours that match `number`, in the same order; the landed number itself is not listed.
    static Neighbours Matching(const Board& board, int xCoord, int yCoord, int number);
    // What a number shot into `column` takes with it, read off the board as it stands before the shot:
    // the matching neighbours of the cell below the column's last tile, which is the top cell of an
    // empty column. Nothing for a full column, which refuses the shot. It is the turn's own landing
    // step played on a copy, so the aim preview always shows what the landing removes.
    static Neighbours ShotTakes(const Board& board, int column, int number);
};

}  // namespace Src::Framework::GameBoard::Rules
