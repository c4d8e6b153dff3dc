/*
 * Turns level strings into per-column tile lists and back. A tile's row is its index in its
 * column, so columns have no gaps. Reading appends row by row, and both writers walk the rows in
 * the same order.
 */
#include "BoardState.h"

namespace Tools::Levels {

bool BoardState::FromEncoded(const std::string& encoded, BoardState& board) {
    // The board is cleared first and filled as reading goes, so after false it may hold part of a
    // level.
    board = BoardState{};
    int column = 0;
    int row = 0;
    for (const char symbol : encoded) {
        if (symbol == ';') {
            column = 0;
            ++row;
            continue;
        }
        // Tested only when a cell arrives, so the ';' that closes the ninth row passes although
        // row is then 9.
        if (row >= Rows || column >= Columns) return false;
        if (symbol >= '0' && symbol <= '9') {
            auto& tiles = board.columns[static_cast<std::size_t>(column)];
            if (static_cast<int>(tiles.size()) != row) return false;  // a tile must hang from the one above
            tiles.push_back(symbol - '0');
        } else if (symbol != 'x') {
            return false;
        }
        ++column;
    }
    return true;
}

std::string BoardState::Encode() const {
    std::string text;
    for (int row = 0; row < Rows; ++row) {
        for (const auto& tiles : columns) {
            text += row < static_cast<int>(tiles.size()) ? static_cast<char>('0' + tiles[static_cast<std::size_t>(row)]) : 'x';
        }
        text += ';';
    }
    return text;
}

std::string BoardState::EncodeCompact() const {
    std::string text;
    for (int row = 0; row < Rows; ++row) {
        std::string line;
        for (const auto& tiles : columns) {
            line += row < static_cast<int>(tiles.size()) ? static_cast<char>('0' + tiles[static_cast<std::size_t>(row)]) : 'x';
        }
        while (!line.empty() && line.back() == 'x') line.pop_back();
        // Without gaps, the first empty row ends the board: columns {1, 2} and {3} give "13;2;".
        if (line.empty()) break;
        text += line + ';';
    }
    return text;
}

int BoardState::TileCount() const {
    int count = 0;
    for (const auto& tiles : columns) count += static_cast<int>(tiles.size());
    return count;
}

}  // namespace Tools::Levels
