/*
 * Matching rules on plain numbers, plus the readers that produce those numbers from the real
 * columns. One test decides whether two numbers go together, and the board scan applies it to
 * neighbouring slots. The landing function only names the cells to be tested, so its caller still
 * has to compare the numbers. Cells use the same column and index as the real lists, which lets a
 * result be looked up there directly.
 */
#include "Framework/GameBoard/Checkers/MatchRules.h"

#include <algorithm>
#include <cstddef>

namespace Src::Framework::GameBoard::Checkers {

namespace {

// The right-hand neighbour exists up to here: every board has nine columns.
constexpr int LastColumnWithRightNeighbour = 7;
constexpr int MakesTen = 10;

// Nothing is checked here; callers compare the index with the list length first.
int NumberAt(const BoardNumbers& numbers, int column, int index) {
    const auto& list = numbers[static_cast<std::size_t>(column)];
    return list[static_cast<std::size_t>(index)];
}

// Without the NoTile tests two empty slots would match as equal, and an 11 would make ten with a
// -1.
bool PairMatches(int first, int second) { return first != NoTile && second != NoTile && Matches(first, second); }

// A tile can belong to several pairs. The search keeps it listed once, at the place where it was
// first found.
void AddOnce(std::vector<Cell>& cells, Cell cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

}  // namespace

// 3 and 7 match, and so do 4 and 4, but 4 and 5 do not.
bool Matches(int first, int second) { return first == second || first + second == MakesTen; }

std::vector<Cell> LandingNeighbourhood(int xCoord, int yCoord, const ColumnCounts& counts) {
    std::vector<Cell> cells;
    // Landing against index 2 puts the number at index 3, so a side column needs at least four
    // tiles to be reached. In an empty column yCoord is -1 and the number sits at 0.
    const int besideIndex = yCoord + 1;
    if (yCoord >= 0) cells.push_back({xCoord, yCoord});
    if (xCoord >= 1 && counts[static_cast<std::size_t>(xCoord - 1)] > besideIndex) {
        cells.push_back({xCoord - 1, besideIndex});
    }
    // Column 7 may still look at column 8; from column 8 the read would run past the array.
    if (xCoord <= LastColumnWithRightNeighbour && counts[static_cast<std::size_t>(xCoord + 1)] > besideIndex) {
        cells.push_back({xCoord + 1, besideIndex});
    }
    return cells;
}

// For columns {4, 6} and {6}, the side pass finds both top tiles. The downward pass then finds 4
// and 6 in the first column and adds only the lower one, giving three cells.
std::vector<Cell> BoardMatches(const BoardNumbers& numbers) {
    std::vector<Cell> cells;
    const int columnCount = static_cast<int>(numbers.size());
    for (int column = 0; column + 1 < columnCount; ++column) {
        const int length = static_cast<int>(numbers[static_cast<std::size_t>(column)].size());
        const int rightLength = static_cast<int>(numbers[static_cast<std::size_t>(column + 1)].size());
        for (int index = 0; index < length; ++index) {
            if (rightLength <= index) continue;
            if (!PairMatches(NumberAt(numbers, column, index), NumberAt(numbers, column + 1, index))) continue;
            AddOnce(cells, {column, index});
            AddOnce(cells, {column + 1, index});
        }
    }
    for (int column = 0; column < columnCount; ++column) {
        const int length = static_cast<int>(numbers[static_cast<std::size_t>(column)].size());
        for (int index = 0; index + 1 < length; ++index) {
            if (!PairMatches(NumberAt(numbers, column, index), NumberAt(numbers, column, index + 1))) continue;
            AddOnce(cells, {column, index});
            AddOnce(cells, {column, index + 1});
        }
    }
    return cells;
}

ColumnCounts CountTiles(const std::vector<Column>& columns) {
    ColumnCounts counts{};
    const std::size_t shared = std::min(columns.size(), counts.size());
    for (std::size_t column = 0; column < shared; ++column) {
        counts[column] = static_cast<int>(columns[column].NumberList.size());
    }
    return counts;
}

BoardNumbers ReadNumbers(const std::vector<Column>& columns) {
    BoardNumbers numbers;
    numbers.reserve(columns.size());
    for (const Column& column : columns) {
        std::vector<int>& list = numbers.emplace_back();
        list.reserve(column.NumberList.size());
        // An empty slot is kept as NoTile and not skipped, so later indices still agree with the
        // real list.
        for (const auto& tile : column.NumberList) list.push_back(tile ? tile->Number : NoTile);
    }
    return numbers;
}

// Returns the slot itself, so a caller can empty it. The reference must not be kept across a
// change to the list's size.
Engine::Ref<NumberSystem::NumberTransform>& TileAt(std::vector<Column>& columns, Cell cell) {
    return columns[static_cast<std::size_t>(cell.Column)].NumberList[static_cast<std::size_t>(cell.Index)];
}

}  // namespace Src::Framework::GameBoard::Checkers
