/*
 * Works out which tiles a shot touches and which of those match its number. Neighbourhood picks
 * the cells by column length, Matching filters them by the match rule, and ShotTakes gets its
 * answer by playing the landing step on a copy of the board.
 */
#include "Framework/GameBoard/Rules/Landing.h"

#include "Framework/GameBoard/Rules/MatchRule.h"
#include "Framework/GameBoard/Rules/TurnSteps.h"

namespace Src::Framework::GameBoard::Rules {

Neighbours Landing::Neighbourhood(const Board& board, int xCoord, int yCoord) {
    Neighbours cells;
    if (xCoord < 0 || xCoord >= Board::ColumnCount) return cells;
    const int besideRow = yCoord + 1;
    // For yCoord -1 nothing is added here, but the side columns are still tested at row 0.
    if (yCoord >= 0 && yCoord < board.Count(xCoord)) cells.Add({xCoord, yCoord});
    // With yCoord 2 the number sits in row 3, so the left column needs more than 3 tiles.
    if (xCoord >= 1 && board.Count(xCoord - 1) > besideRow) cells.Add({xCoord - 1, besideRow});
    if (xCoord <= LastColumnWithRightNeighbour && board.Count(xCoord + 1) > besideRow) {
        cells.Add({xCoord + 1, besideRow});
    }
    return cells;
}

Neighbours Landing::Matching(const Board& board, int xCoord, int yCoord, int number) {
    Neighbours matching;
    for (const Cell cell : Neighbourhood(board, xCoord, yCoord)) {
        const int tile = board.At(cell);
        if (tile != Board::NoTile && MatchRule::Matches(tile, number)) matching.Add(cell);
    }
    return matching;
}

Neighbours Landing::ShotTakes(const Board& board, int column, int number) {
    // The landing step of the turn itself, played on a copy.
    Board shot = board;
    return TurnSteps::Land(shot, column, number, 1).matching;
}

}  // namespace Src::Framework::GameBoard::Rules
