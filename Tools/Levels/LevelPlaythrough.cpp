/*
 * Simulates one player on one level. Play takes a number for each shot, asks PickColumn where to
 * shoot it, plays the turn and lets GameEnd decide whether to go on. Chooser and player draw from
 * the same random source, so the order of the draws is part of the outcome for a given seed.
 */
#include "LevelPlaythrough.h"

#include <array>

#include "Framework/GameBoard/Rules/GameEnd.h"
#include "Framework/GameBoard/Rules/NumberChooser.h"
#include "Framework/GameBoard/Rules/Turn.h"

namespace Tools::Levels {

namespace {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::GameEnd;
using Src::Framework::GameBoard::Rules::GameOutcome;
using Src::Framework::GameBoard::Rules::NumberChooser;
using Src::Framework::GameBoard::Rules::Turn;

}  // namespace

int LevelPlaythrough::PickColumn(const Board& board, int number, PlayerModel model, SeededRandom& random) {
    std::array<int, Board::ColumnCount> best{};
    int bestCount = 0;
    // Starts below zero so that an open column clearing nothing still counts. The Random model
    // leaves `cleared` at 0 everywhere, so all open columns tie.
    int mostCleared = -1;
    for (int column = 0; column < Board::ColumnCount; ++column) {
        if (board.IsFull(column)) continue;
        int cleared = 0;
        if (model == PlayerModel::Sensible) {
            Board after = board;
            cleared = Turn::Play(after, column, number, 1).tilesRemoved;
        }
        // A better column empties the list of equals. If four open columns clear 0, 3, 3 and 1
        // tiles, `best` ends as columns 1 and 2.
        if (cleared > mostCleared) {
            mostCleared = cleared;
            bestCount = 0;
        }
        if (cleared == mostCleared) best[static_cast<std::size_t>(bestCount++)] = column;
    }
    if (bestCount == 0) return -1;
    return best[static_cast<std::size_t>(random.Below(bestCount))];
}

PlaythroughResult LevelPlaythrough::Play(const Board& start, const std::vector<int>& presets, int moves,
                                         PlayerModel model, SeededRandom& random) {
    PlaythroughResult result;
    Board board = start;
    NumberChooser chooser;
    int movesLeft = moves;
    GameOutcome outcome = GameEnd::Decide(board.TileCount(), movesLeft);
    while (outcome == GameOutcome::Continue) {
        const std::size_t index = static_cast<std::size_t>(result.shots);
        int number = 0;
        if (index < presets.size()) {
            number = presets[index];
        } else {
            number = chooser.Next(board, [&random] { return random.Below(Board::ColumnCount); });
            ++result.chooserNumbers;
        }
        const int column = PickColumn(board, number, model, random);
        // Leaves `outcome` at Continue, so the level counts as not won.
        if (column < 0) break;
        Turn::Play(board, column, number, 1);
        ++result.shots;
        --movesLeft;
        outcome = GameEnd::Decide(board.TileCount(), movesLeft);
    }
    result.won = outcome == GameOutcome::Win;
    return result;
}

}  // namespace Tools::Levels
