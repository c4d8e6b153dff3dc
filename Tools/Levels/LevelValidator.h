#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Storage/JsonView.h"
#include "Framework/GameBoard/Rules/Board.h"

namespace Tools::Levels {

struct LevelProblem {
    std::size_t position = 0;  // index in the level list, from 0
    std::string message;

    bool operator==(const LevelProblem&) const = default;
};

// Finds what would make a level misbehave in the game: level strings the board cannot hold (bad
// characters, rows or boards too large, a tile hanging below an empty cell), unknown board templates,
// move counts and preset numbers out of range, and members of the wrong type. Members the game would
// read as 0 or empty when missing are judged by that value. Rows and columns count from 0, top left.
// A level gets one line per kind of problem, however often it occurs, with the count of the others.
class LevelValidator {
public:
    static constexpr int Columns = Src::Framework::GameBoard::Rules::Board::ColumnCount;
    static constexpr int Rows = Src::Framework::GameBoard::Rules::Board::RowCount;
    static constexpr int MinMoves = 1;
    static constexpr int MaxMoves = 99;
    static constexpr int MinPreset = 1;
    static constexpr int MaxPreset = 9;

    explicit LevelValidator(int boardCount) : boardCount(boardCount) {}

    // One level's problems while it is being checked.
    class Tally;

    // `levels` is the list's "levels" array; problems come in list order.
    std::vector<LevelProblem> Validate(const Engine::Storage::JsonView& levels) const;

private:
    int boardCount;
};

}  // namespace Tools::Levels
