#include "DifficultyMeter.h"

#include <algorithm>

#include "Framework/GameBoard/Rules/Turn.h"

namespace Tools::Levels {

namespace {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::Turn;

constexpr int FullBoard = Board::FullTileCount;

bool IsOpen(const Board& board, int column) { return !board.IsFull(column); }

// One turn by the game's rules; the multiplier only scales points, which difficulty ignores.
Board AfterShot(const Board& board, int column, int number) {
    Board next = board;
    Turn::Play(next, column, number, 1);
    return next;
}

}  // namespace

LevelDifficulty DifficultyMeter::Measure(const Board& board, const std::vector<int>& presetNumbers, int moves) {
    known.clear();
    stopped = false;
    presets = &presetNumbers;
    shotLimit = std::min(presetNumbers.size(), static_cast<std::size_t>(std::max(0, moves)));

    LevelDifficulty result;
    if (board.TileCount() == 0) {
        // Won before any shot: nothing to measure, and nothing a designer should ship.
        result.verdict = LevelDifficulty::Verdict::Won;
        result.winChance = 1.0;
        return result;
    }
    const Outlook root = Explore(board, 0);
    result.positions = known.size();
    if (stopped) return result;
    result.winChance = root.winChance;
    if (shotLimit > 0) {
        for (int column = 0; column < Board::ColumnCount; ++column) {
            if (!IsOpen(board, column)) continue;
            ++result.openFirstShots;
            const Board next = AfterShot(board, column, presetNumbers[0]);
            const bool wins = next.TileCount() == 0 ||
                              (shotLimit > 1 && next.TileCount() < FullBoard && known.at(Key(next, 1)).shortestWin >= 0);
            result.winningFirstShots += wins;
        }
    }
    if (root.shortestWin < 0) {
        result.verdict = LevelDifficulty::Verdict::Lost;
        return result;
    }
    result.verdict = LevelDifficulty::Verdict::Won;
    result.shortestWin = ShortestWinFrom(board);
    return result;
}

DifficultyMeter::Outlook DifficultyMeter::Explore(const Board& board, std::size_t shot) {
    const SolvedPositions::Key key = Key(board, shot);
    if (const auto found = known.find(key); found != known.end()) return found->second;
    if (known.size() >= budget) {
        stopped = true;
        return {};
    }
    Outlook outlook;
    int open = 0;
    double wins = 0.0;
    for (int column = 0; column < Board::ColumnCount && !stopped; ++column) {
        if (!IsOpen(board, column)) continue;
        ++open;
        const Board next = AfterShot(board, column, (*presets)[shot]);
        Outlook after;
        if (next.TileCount() == 0) {
            after = {1.0, 0};
        } else if (next.TileCount() < FullBoard && shot + 1 < shotLimit) {
            after = Explore(next, shot + 1);
        }
        wins += after.winChance;
        if (after.shortestWin >= 0 && (outlook.shortestWin < 0 || after.shortestWin + 1 < outlook.shortestWin)) {
            outlook.shortestWin = after.shortestWin + 1;
        }
    }
    if (stopped) return {};
    outlook.winChance = open > 0 ? wins / open : 0.0;
    known.emplace(key, outlook);
    return outlook;
}

std::vector<int> DifficultyMeter::ShortestWinFrom(const Board& start) const {
    std::vector<int> shots;
    Board board = start;
    int remaining = known.at(Key(board, 0)).shortestWin;
    for (std::size_t shot = 0; remaining > 0; ++shot) {
        for (int column = 0; column < Board::ColumnCount; ++column) {
            if (!IsOpen(board, column)) continue;
            const Board next = AfterShot(board, column, (*presets)[shot]);
            const bool onTheWay = next.TileCount() == 0 ? remaining == 1
                                  : next.TileCount() < FullBoard && shot + 1 < shotLimit &&
                                        known.at(Key(next, shot + 1)).shortestWin == remaining - 1;
            if (!onTheWay) continue;
            shots.push_back(column);
            board = next;
            --remaining;
            break;
        }
    }
    return shots;
}

SolvedPositions::Key DifficultyMeter::Key(const Board& board, std::size_t shot) {
    return SolvedPositions::KeyOf(board, static_cast<int>(shot));
}

std::size_t DifficultyMeter::KeyHash::operator()(const SolvedPositions::Key& key) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ key.shot;
    for (const std::uint32_t column : key.columns) {
        hash ^= column;
        hash *= 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    return static_cast<std::size_t>(hash);
}

}  // namespace Tools::Levels
