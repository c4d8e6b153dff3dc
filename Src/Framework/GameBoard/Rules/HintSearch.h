#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Framework/GameBoard/Rules/Board.h"
#include "Framework/GameBoard/Rules/NumberChooser.h"

namespace Src::Framework::GameBoard::Rules {

// A level in play, as the player sees it while a number waits to be shot.
struct HintPosition {
    Board board;
    // The number waiting, then the preset numbers still to come.
    std::vector<int> known;
    // Shots left, the waiting one included.
    int moves = 0;
    // Where the chooser stands, when its numbers can be foreseen; without it only `known` is searched.
    std::optional<NumberChooser> chooser;
};

enum class HintVerdict {
    Win,          // `column` leads to a win whatever the chooser draws
    WinWithLuck,  // no sure win is left; `column` still wins if the chooser's random draws fall right
    NoWin,        // no shot wins from here, whatever the numbers to come
    NotFound,     // the budget ran out first
};

struct Hint {
    HintVerdict verdict = HintVerdict::NotFound;
    int column = -1;  // 0 to 8 with a win
    std::uint64_t positions = 0;
};

// The column of a winning next shot, found by the level solver with the numbers the game will hand out:
// the known ones, then the chooser's. A sure win is looked for first; only when the whole search shows
// there is none, a win that needs lucky draws.
class HintSearch {
public:
    HintSearch() = delete;

    // Positions, not time, so the answer is the same on every device. On the shipped levels a search of
    // this size takes some 80 to 111 ms on a desktop, and the shipped levels need far fewer.
    static constexpr std::uint64_t DefaultBudget = 120'000;

    static Hint Find(const HintPosition& position, std::uint64_t budget = DefaultBudget);
};

}  // namespace Src::Framework::GameBoard::Rules
