/*
 * Finds the tiles that match a direct neighbour, either as a list or as marks with a count. Both
 * walks look only right and down, so each adjacent pair is tested once, and both read the board
 * without changing it, so tiles already found still pair with others. A tile can belong to several
 * pairs, so each walk keeps a flag per cell to record it once.
 */
#include "Framework/GameBoard/Rules/BoardPairs.h"

#include <array>

#include "Framework/GameBoard/Rules/MatchRule.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

// Fills the caller's list in place, so the list is never copied.
class Collector {
public:
    explicit Collector(CellList& into) : cells(into) {}

    void Pair(Cell first, Cell second) {
        AddOnce(first);
        AddOnce(second);
    }

private:
    void AddOnce(Cell cell) {
        // In a column of three matching tiles the middle one arrives twice, from rows 0-1 and rows
        // 1-2. The list's Add checks no bounds, so this flag also keeps the list within one
        // board's worth of cells.
        bool& seen = taken[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)];
        if (seen) return;
        seen = true;
        cells.Add(cell);
    }

    std::array<std::array<bool, Board::RowCount>, Board::ColumnCount> taken{};
    CellList& cells;
};

bool PairMatches(int first, int second) {
    return first != Board::NoTile && second != Board::NoTile && MatchRule::Matches(first, second);
}

}  // namespace

CellList BoardPairs::Find(const Board& board) {
    CellList cells;
    Collector found(cells);
    for (int column = 0; column + 1 < Board::ColumnCount; ++column) {
        // Only rows filled in both columns can form a side-by-side pair: with 5 and 3 tiles, rows
        // 0 to 2 are compared.
        const int shared = board.Count(column) < board.Count(column + 1) ? board.Count(column) : board.Count(column + 1);
        for (int row = 0; row < shared; ++row) {
            if (PairMatches(board.At(column, row), board.At(column + 1, row))) {
                found.Pair({column, row}, {column + 1, row});
            }
        }
    }
    for (int column = 0; column < Board::ColumnCount; ++column) {
        for (int row = 0; row + 1 < board.Count(column); ++row) {
            if (PairMatches(board.At(column, row), board.At(column, row + 1))) {
                found.Pair({column, row}, {column, row + 1});
            }
        }
    }
    return cells;
}

int BoardPairs::Mark(const Board& board, CloseUp::Marks& marks) {
    int marked = 0;
    const auto mark = [&](int column, int row) {
        bool& seen = marks[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
        // Count before setting the flag; a cell already marked on entry is not counted.
        marked += seen ? 0 : 1;
        seen = true;
    };
    for (int column = 0; column < Board::ColumnCount; ++column) {
        const int count = board.Count(column);
        // The last column gets 0, so the row test below fails before column + 1 is read.
        const int besideCount = column + 1 < Board::ColumnCount ? board.Count(column + 1) : 0;
        for (int row = 0; row < count; ++row) {
            const int tile = board.At(column, row);
            if (row < besideCount && PairMatches(tile, board.At(column + 1, row))) {
                mark(column, row);
                mark(column + 1, row);
            }
            if (row + 1 < count && PairMatches(tile, board.At(column, row + 1))) {
                mark(column, row);
                mark(column, row + 1);
            }
        }
    }
    return marked;
}

}  // namespace Src::Framework::GameBoard::Rules
