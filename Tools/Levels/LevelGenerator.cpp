/*
 * Makes winnable levels by trial: it builds a random board, plays it with numbers chosen to clear
 * tiles, and keeps it only if the play ends in a win. The shots and numbers of that play become
 * the solution and the presets. Every draw comes from one shared generator, so a result depends on
 * the seed and on all calls made before it.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/MatchRule.h"
#include "Framework/GameBoard/Rules/Turn.h"

namespace Tools::Levels {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::GameEnd;
using Src::Framework::GameBoard::Rules::GameOutcome;
using Src::Framework::GameBoard::Rules::MatchRule;
using Src::Framework::GameBoard::Rules::Turn;

std::optional<GeneratedLevel> LevelGenerator::Generate(float difficulty, int attempts) {
    // Difficulty 0 asks for a solution of 2 to 5 shots, difficulty 1 for 8 to 11. Boards won
    // sooner are thrown away, and longer plays are cut off.
    const int shortest = 2 + static_cast<int>(std::lround(difficulty * 6.0f));
    const int longest = shortest + 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        GeneratedLevel level;
        if (!PlayOut(RandomBoard(difficulty), longest, level)) continue;
        if (static_cast<int>(level.solution.size()) < shortest) continue;
        // Harder levels leave fewer spare moves.
        const int spare = std::max(0, 3 - static_cast<int>(std::lround(difficulty * 3.0f)));
        // Difficulty 0 adds three spare moves, 0.5 adds one (1.5 rounds to 2) and 1 adds none.
        level.remainingMoves = static_cast<int>(level.solution.size()) + spare;
        return level;
    }
    return std::nullopt;
}

bool LevelGenerator::PlayOut(const std::string& encoded, int maxShots, GeneratedLevel& level) {
    const std::optional<Board> start = Board::FromEncoded(encoded);
    // A board won before the first shot makes no level.
    if (!start || GameEnd::Decide(start->TileCount(), maxShots) == GameOutcome::Win) return false;
    Board board = *start;
    // Clears whatever the caller passed in. After a failed play the level holds a partial
    // solution, so callers use it only when the result is true.
    level = GeneratedLevel{};
    level.encodedLevel = encoded;
    for (int shot = 0; shot < maxShots; ++shot) {
        std::vector<int> open;
        for (int column = 0; column < Board::ColumnCount; ++column) {
            // An empty column has no last tile to match, and a full one is not shot at.
            if (board.Count(column) > 0 && !board.IsFull(column)) open.push_back(column);
        }
        if (open.empty()) return false;
        const int column = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        const int last = board.At(column, board.Count(column) - 1);
        // Either the same number or its partner to ten clears the tile it lands against.
        const int partnerNumber = MatchRule::PartnerOf(last);
        // The coin is tossed only when the partner is a different number.
        const bool partner = partnerNumber != last && std::uniform_int_distribution<int>(0, 1)(random) == 1;
        const int number = partner && last != 0 ? partnerNumber : last;
        Turn::Play(board, column, number, 1);
        level.solution.push_back(column);
        level.presetNumbers.push_back(number);
        // Stops at the winning shot, so the solution and the presets have equal length and nothing
        // follows the win.
        if (GameEnd::Decide(board.TileCount(), maxShots - shot - 1) == GameOutcome::Win) return true;
    }
    return false;
}

std::optional<GeneratedLevel> LevelGenerator::Candidate(int tiles, int maxHeight, int maxShots) {
    GeneratedLevel level;
    if (!PlayOut(RandomBoard(tiles, maxHeight), maxShots, level)) return std::nullopt;
    return level;
}

std::string LevelGenerator::RandomBoard(float difficulty) {
    // Difficulty 0 aims for 5 tiles in columns of up to 2, difficulty 1 for 22 tiles in columns of
    // up to 5.
    return RandomBoard(5 + static_cast<int>(std::lround(difficulty * 17.0f)), 2 + static_cast<int>(std::lround(difficulty * 3.0f)));
}

std::string LevelGenerator::RandomBoard(int tileTarget, int maxHeight) {
    std::uniform_int_distribution<int> heightPick(0, maxHeight);
    std::uniform_int_distribution<int> digitPick(1, 9);
    Board board;
    int tiles = 0;
    // One pass may draw low heights and miss the target, so further passes draw new heights and
    // only ever add tiles. The limit of 40 ends the loop when the target does not fit under the
    // height; the board then has fewer tiles.
    for (int pass = 0; pass < 40 && tiles < tileTarget; ++pass) {
        for (int column = 0; column < Board::ColumnCount; ++column) {
            const int height = heightPick(random);
            while (board.Count(column) < height && tiles < tileTarget) {
                board.Push(column, digitPick(random));
                ++tiles;
            }
        }
    }
    return board.EncodeCompact();
}

}  // namespace Tools::Levels
