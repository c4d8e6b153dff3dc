#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "BoardState.h"
#include "TurnSimulator.h"

namespace Tools::Levels {

std::optional<GeneratedLevel> LevelGenerator::Generate(float difficulty, int attempts) {
    const int shortest = 2 + static_cast<int>(std::lround(difficulty * 6.0f));
    const int longest = shortest + 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        GeneratedLevel level;
        if (!PlayOut(RandomBoard(difficulty), longest, level)) continue;
        if (static_cast<int>(level.solution.size()) < shortest) continue;
        // Harder levels leave fewer spare moves.
        const int spare = std::max(0, 3 - static_cast<int>(std::lround(difficulty * 3.0f)));
        level.remainingMoves = static_cast<int>(level.solution.size()) + spare;
        return level;
    }
    return std::nullopt;
}

bool LevelGenerator::PlayOut(const std::string& encoded, int maxShots, GeneratedLevel& level) {
    BoardState board;
    if (!BoardState::FromEncoded(encoded, board) || board.TileCount() == 0) return false;
    level = GeneratedLevel{};
    level.encodedLevel = encoded;
    for (int shot = 0; shot < maxShots; ++shot) {
        std::vector<int> open;
        for (int column = 0; column < BoardState::Columns; ++column) {
            const auto& tiles = board.columns[static_cast<std::size_t>(column)];
            if (!tiles.empty() && static_cast<int>(tiles.size()) < BoardState::Rows) open.push_back(column);
        }
        if (open.empty()) return false;
        const int column = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        const int last = board.columns[static_cast<std::size_t>(column)].back();
        // Either the same number or its partner to ten clears the tile it lands against.
        const bool partner = last != 5 && std::uniform_int_distribution<int>(0, 1)(random) == 1;
        const int number = partner && last != 0 ? 10 - last : last;
        TurnSimulator::Shoot(board, column, number, 1);
        level.solution.push_back(column);
        level.presetNumbers.push_back(number);
        if (board.TileCount() == 0) return true;
    }
    return false;
}

std::string LevelGenerator::RandomBoard(float difficulty) {
    const int maxHeight = 2 + static_cast<int>(std::lround(difficulty * 3.0f));
    const int tileTarget = 5 + static_cast<int>(std::lround(difficulty * 17.0f));
    std::uniform_int_distribution<int> heightPick(0, maxHeight);
    std::uniform_int_distribution<int> digitPick(1, 9);
    BoardState board;
    int tiles = 0;
    for (int pass = 0; pass < 40 && tiles < tileTarget; ++pass) {
        for (auto& column : board.columns) {
            const int height = heightPick(random);
            while (static_cast<int>(column.size()) < height && tiles < tileTarget) {
                column.push_back(digitPick(random));
                ++tiles;
            }
        }
    }
    return board.EncodeCompact();
}

}  // namespace Tools::Levels
