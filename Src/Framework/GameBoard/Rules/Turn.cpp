#include "Framework/GameBoard/Rules/Turn.h"

#include "Framework/GameBoard/Rules/BoardPairs.h"
#include "Framework/GameBoard/Rules/CloseUp.h"
#include "Framework/GameBoard/Rules/Landing.h"
#include "Framework/GameBoard/Rules/Scoring.h"

namespace Src::Framework::GameBoard::Rules {

TurnOutcome Turn::Play(Board& board, int column, int number, int multiplier) {
    TurnOutcome outcome;
    if (column < 0 || column >= Board::ColumnCount || board.IsFull(column)) return outcome;
    outcome.fired = true;
    const int yCoord = board.Count(column) - 1;
    Neighbours removed = Landing::ShotTakes(board, column, number);
    board.Push(column, number);
    if (removed.Empty()) return outcome;
    outcome.landingRemoved = static_cast<int>(removed.Size()) + 1;
    outcome.tilesRemoved = outcome.landingRemoved;
    outcome.points = Scoring::LandingPoints(static_cast<int>(removed.Size()), multiplier);
    removed.Add({column, yCoord + 1});

    bool moved = CloseUp::Remove(board, removed);
    while (moved) {
        ++outcome.boardChecks;
        // Only which tiles go and how many matter here, so they are marked rather than listed.
        CloseUp::Marks pairs{};
        const int found = BoardPairs::Mark(board, pairs);
        const int perTile = Scoring::BoardCheckPointsPerTile(outcome.boardChecks, multiplier);
        outcome.points = Scoring::Add(outcome.points, Scoring::Times(found, perTile));
        outcome.tilesRemoved += found;
        moved = CloseUp::RemoveMarked(board, pairs);
    }
    return outcome;
}

}  // namespace Src::Framework::GameBoard::Rules
