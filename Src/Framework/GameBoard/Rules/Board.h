#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Src::Framework::GameBoard::Rules {

// One cell of the board: the column from the left and the row from the top, which is also the tile's
// index in its column.
struct Cell {
    int Column = 0;
    int Row = 0;

    constexpr bool operator==(const Cell&) const = default;
};

// The board as plain numbers: nine columns of up to nine tiles, tile k of a column in row k. It holds
// no pointers and allocates nothing, so searches can copy it freely.
struct Board {
    static constexpr int ColumnCount = 9;
    static constexpr int RowCount = 9;
    static constexpr int FullTileCount = ColumnCount * RowCount;
    // A slot that holds no tile (a tile the scene has already lost); it never matches anything.
    static constexpr int NoTile = -1;

    // Whole ints, so a tile keeps whatever number the level gave it.
    std::array<std::array<int, RowCount>, ColumnCount> cells{};
    std::array<std::int8_t, ColumnCount> counts{};

    int Count(int column) const { return counts[static_cast<std::size_t>(column)]; }
    int At(int column, int row) const {
        return cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    int At(Cell cell) const { return At(cell.Column, cell.Row); }
    bool IsFull(int column) const { return Count(column) >= RowCount; }
    // Appends a tile at the open lower end of a column that is not full.
    void Push(int column, int number);
    int TileCount() const;

    // Reads a level string: row by row from the top, each row from column 0; a digit is a tile, "x" an
    // empty cell, ";" ends a row. Nothing else is accepted: no other character, no cell past the
    // ninth row or column, and no tile below an empty cell.
    static std::optional<Board> FromEncoded(std::string_view encoded);
    // Nine rows of nine cells, "x" for an empty cell and ";" after every row.
    std::string Encode() const;
    // The shortest string for the same board, as a level designer would write it.
    std::string EncodeCompact() const;

    bool operator==(const Board& other) const;
};

}  // namespace Src::Framework::GameBoard::Rules
