/*
 * Plays one shot on a board in place and counts its points and removed tiles. Shoot lands the
 * number and removes its matching neighbours, then calls ClearBoardPairs again and again while
 * RemoveCells reports that a tile slid. Each column is a vector with row 0 first, so taking a tile
 * out closes the gap by itself.
 */
#include "TurnSimulator.h"

#include <set>
#include <utility>

namespace Tools::Levels {

namespace {

using Cell = std::pair<int, int>;  // column, row

int CountAt(const BoardState& board, int column) {
    return static_cast<int>(board.columns[static_cast<std::size_t>(column)].size());
}

int NumberAt(const BoardState& board, int column, int row) {
    return board.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

// Takes the cells out of their columns; true when a tile below a removed one has to slide up.
bool RemoveCells(BoardState& board, const std::set<Cell>& cells) {
    bool moved = false;
    for (int column = 0; column < BoardState::Columns; ++column) {
        auto& tiles = board.columns[static_cast<std::size_t>(column)];
        std::vector<int> kept;
        for (int row = 0; row < static_cast<int>(tiles.size()); ++row) {
            if (cells.contains({column, row})) continue;
            // Fewer kept tiles than rows passed means that a tile above this one is gone. With
            // rows 0 to 2, removing row 1 moves row 2 up, but removing row 2 alone moves nothing.
            if (static_cast<int>(kept.size()) != row) moved = true;
            kept.push_back(tiles[static_cast<std::size_t>(row)]);
        }
        tiles = std::move(kept);
    }
    return moved;
}

}  // namespace

TurnOutcome TurnSimulator::Shoot(BoardState& board, int column, int number, int levelMultiplier) {
    TurnOutcome outcome;
    // A full column leaves the board untouched and `fired` false.
    if (CountAt(board, column) >= BoardState::Rows) return outcome;
    outcome.fired = true;
    // Counted before the push. In an empty column this is -1, so there is no tile above to compare
    // and the shot lands in row 0.
    const int landedAgainst = CountAt(board, column) - 1;
    const int landingRow = landedAgainst + 1;
    board.columns[static_cast<std::size_t>(column)].push_back(number);

    std::set<Cell> removed;
    if (landedAgainst >= 0 && Matches(NumberAt(board, column, landedAgainst), number)) {
        removed.insert({column, landedAgainst});
    }
    for (const int side : {column - 1, column + 1}) {
        // A side column has a tile beside the shot only when it holds more than landingRow tiles.
        if (side < 0 || side >= BoardState::Columns || CountAt(board, side) <= landingRow) continue;
        if (Matches(NumberAt(board, side, landingRow), number)) removed.insert({side, landingRow});
    }
    // Without a match the shot stays on the board, and no board-wide check runs even if pairs lie
    // elsewhere.
    if (removed.empty()) return outcome;
    removed.insert({column, landingRow});
    outcome.tilesRemoved = static_cast<int>(removed.size());
    outcome.points = outcome.tilesRemoved * levelMultiplier;

    bool moved = RemoveCells(board, removed);
    // The shot and the tile above it end their column, so only a side column with tiles below its
    // removed one can start the chain.
    while (moved) {
        ++outcome.boardChecks;
        int cleared = 0;
        moved = ClearBoardPairs(board, cleared);
        // The first check counts fourfold and the second ninefold: 2 tiles in the first check with
        // multiplier 3 earn 2 * 4 * 3 = 24.
        const int factor = (outcome.boardChecks + 1) * (outcome.boardChecks + 1);
        outcome.points += cleared * factor * levelMultiplier;
        outcome.tilesRemoved += cleared;
    }
    return outcome;
}

bool TurnSimulator::ClearBoardPairs(BoardState& board, int& removed) {
    // Cells are gathered before any is removed, so rows stay valid during the scan and a tile in
    // two pairs counts once: 5, 5, 5 in a row removes 3.
    std::set<Cell> cells;
    for (int column = 0; column < BoardState::Columns; ++column) {
        for (int row = 0; row < CountAt(board, column); ++row) {
            const int number = NumberAt(board, column, row);
            // Looking only right and down still meets every neighbouring pair, from its left or
            // upper tile.
            if (column + 1 < BoardState::Columns && CountAt(board, column + 1) > row &&
                Matches(number, NumberAt(board, column + 1, row))) {
                cells.insert({column, row});
                cells.insert({column + 1, row});
            }
            if (row + 1 < CountAt(board, column) && Matches(number, NumberAt(board, column, row + 1))) {
                cells.insert({column, row});
                cells.insert({column, row + 1});
            }
        }
    }
    removed = static_cast<int>(cells.size());
    return RemoveCells(board, cells);
}

}  // namespace Tools::Levels
