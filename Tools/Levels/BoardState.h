#pragma once

#include <array>
#include <string>
#include <vector>

namespace Tools::Levels {

// A board as plain numbers: nine columns, each listed from the top row down.
struct BoardState {
    static constexpr int Columns = 9;
    static constexpr int Rows = 9;

    std::array<std::vector<int>, Columns> columns;

    // Reads a well-formed level string (digits, "x" and ";"); returns false on anything else.
    static bool FromEncoded(const std::string& encoded, BoardState& board);
    // Nine rows of nine cells, "x" for an empty cell and ";" after every row.
    std::string Encode() const;
    // The shortest string for the same board, as a level designer would write it.
    std::string EncodeCompact() const;
    int TileCount() const;
    bool operator==(const BoardState&) const = default;
};

}  // namespace Tools::Levels
