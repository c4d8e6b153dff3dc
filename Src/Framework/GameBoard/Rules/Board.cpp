/*
 * Fills, counts and compares plain-number boards and converts them to and from level strings. A
 * column's count decides which of its cells are valid, so encoding and comparison ignore whatever
 * lies beyond it.
 */
#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

namespace {

// A number outside 0 to 9, such as NoTile, becomes "?", which FromEncoded rejects, so such a board
// cannot be read back.
char CellText(const Board& board, int column, int row) {
    if (row >= board.Count(column)) return 'x';
    const int number = board.At(column, row);
    return number >= 0 && number <= 9 ? static_cast<char>('0' + number) : '?';
}

}  // namespace

// The count doubles as the next free row; at 9 that index would lie outside the array, so the
// column must not be full.
void Board::Push(int column, int number) {
    auto& count = counts[static_cast<std::size_t>(column)];
    cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(count)] = number;
    ++count;
}

int Board::TileCount() const {
    int total = 0;
    for (const std::int8_t count : counts) total += count;
    return total;
}

std::optional<Board> Board::FromEncoded(std::string_view encoded) {
    Board board;
    int column = 0;
    int row = 0;
    for (const char symbol : encoded) {
        if (symbol == ';') {
            column = 0;
            ++row;
            continue;
        }
        // Runs before the symbol is looked at, so a tenth cell fails even if it is "x". A ";"
        // after the ninth row passes, as no cell follows it.
        if (row >= RowCount || column >= ColumnCount) return std::nullopt;
        if (symbol >= '0' && symbol <= '9') {
            // A tile hangs from the one above it: its index in the column is its row.
            if (board.Count(column) != row) return std::nullopt;
            board.Push(column, symbol - '0');
        } else if (symbol != 'x') {
            return std::nullopt;
        }
        ++column;
    }
    return board;
}

std::string Board::Encode() const {
    std::string text;
    // 81 cells and 9 row ends make exactly 90 characters.
    text.reserve(static_cast<std::size_t>(FullTileCount + RowCount));
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) text += CellText(*this, column, row);
        text += ';';
    }
    return text;
}

std::string Board::EncodeCompact() const {
    std::string text;
    for (int row = 0; row < RowCount; ++row) {
        std::string line;
        for (int column = 0; column < ColumnCount; ++column) line += CellText(*this, column, row);
        while (!line.empty() && line.back() == 'x') line.pop_back();
        // Columns have no gaps, so below a row without tiles there are none either. Tiles 1 and 2
        // in columns 0 and 2 of the top row give "1x2;".
        if (line.empty()) break;
        text += line + ';';
    }
    return text;
}

bool Board::operator==(const Board& other) const {
    for (int column = 0; column < ColumnCount; ++column) {
        if (Count(column) != other.Count(column)) return false;
        for (int row = 0; row < Count(column); ++row) {
            if (At(column, row) != other.At(column, row)) return false;
        }
    }
    return true;
}

}  // namespace Src::Framework::GameBoard::Rules
