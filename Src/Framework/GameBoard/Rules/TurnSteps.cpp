/*
 * Carries out the steps of a turn directly on the board and reports what each one did. Removals
 * only mark cells as Board::NoTile and leave the column counts alone, so the recorded rows stay
 * valid until CloseUp packs the columns and writes the new counts. A close-up therefore has to
 * follow every step that removed tiles.
 */
#include "Framework/GameBoard/Rules/TurnSteps.h"

#include "Framework/GameBoard/Rules/BoardPairs.h"
#include "Framework/GameBoard/Rules/Landing.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

void LeaveGap(Board& board, Cell cell) {
    board.cells[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)] = Board::NoTile;
}

}  // namespace

LandingStep TurnSteps::Land(Board& board, int column, int number, int multiplier) {
    if (column < 0 || column >= Board::ColumnCount || board.IsFull(column)) {
        LandingStep refused;
        refused.number = number;
        return refused;
    }
    // Read before the push, while the count still describes the old column: three tiles give row
    // 2, an empty column gives -1.
    const int yCoord = board.Count(column) - 1;
    board.Push(column, number);
    return Landed(board, column, yCoord, number, multiplier);
}

LandingStep TurnSteps::Landed(Board& board, int xCoord, int yCoord, int number, int multiplier) {
    LandingStep step;
    step.number = number;
    step.pointsPerTile = Scoring::LandingPointsPerTile(multiplier);
    // The landed number is taken to be the column's last tile, so an empty column has nothing to
    // resolve and the step stays unfired.
    if (xCoord < 0 || xCoord >= Board::ColumnCount || board.Count(xCoord) == 0) return step;
    step.fired = true;
    step.landed = {xCoord, board.Count(xCoord) - 1};
    step.matching = Landing::Matching(board, xCoord, yCoord, number);
    if (!step.Matched()) return step;
    // The neighbours lie in other cells than the landed number, so taking one never moves another.
    for (const Cell cell : step.matching) LeaveGap(board, cell);
    // A landing without a match has returned already, so its number stays on the board.
    LeaveGap(board, step.landed);
    return step;
}

BoardCheckStep TurnSteps::CheckBoard(Board& board, int check, int multiplier) {
    BoardCheckStep step;
    step.check = check;
    step.pointsPerTile = Scoring::BoardCheckPointsPerTile(check, multiplier);
    // Every pair is found on the board as it stands, before any tile is taken.
    step.removed = BoardPairs::Find(board);
    for (const Cell cell : step.removed) LeaveGap(board, cell);
    return step;
}

CloseUpStep TurnSteps::CloseUp(Board& board) {
    CloseUpStep step;
    CloseUp(board, step);
    return step;
}

// A column of 4, gap, 6, gap, 8 records the moves 2 to 1 and 4 to 2, and ends as 4, 6, 8 with a
// count of 3.
void TurnSteps::CloseUp(Board& board, CloseUpStep& step) {
    for (int column = 0; column < Board::ColumnCount; ++column) {
        auto& tiles = board.cells[static_cast<std::size_t>(column)];
        auto& moves = step.columns[static_cast<std::size_t>(column)];
        // The step may be reused, and moves left from an earlier close-up would make Moved()
        // report a slide that never happened.
        moves.Clear();
        int kept = 0;
        for (int row = 0; row < board.Count(column); ++row) {
            if (tiles[static_cast<std::size_t>(row)] == Board::NoTile) continue;
            if (kept != row) {
                moves.Add({row, kept});
                // `kept` never passes `row`, so the copy cannot overwrite a tile that is still to
                // be read.
                tiles[static_cast<std::size_t>(kept)] = tiles[static_cast<std::size_t>(row)];
            }
            ++kept;
        }
        // Written after the loop, whose bound is the old count. Cells past the new count keep
        // stale values and no longer belong to the column.
        board.counts[static_cast<std::size_t>(column)] = static_cast<std::int8_t>(kept);
        step.counts[static_cast<std::size_t>(column)] = kept;
    }
}

}  // namespace Src::Framework::GameBoard::Rules
