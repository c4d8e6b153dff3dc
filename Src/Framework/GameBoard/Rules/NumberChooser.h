#pragma once

#include <cstdint>
#include <functional>

#include "Framework/GameBoard/Rules/Board.h"

namespace Src::Framework::GameBoard::Rules {

// The standard chooser's cycle over its five patterns, as plain state: each pattern is tried at most
// once per cycle, the side patterns open the first three again, and the same pattern number is never
// handed out twice in a row. When no pattern helps, the last tile of the first column met from a random
// start serves, and the cycle begins afresh. The game's chooser and the difficulty meter both ask it,
// so a measured game gets exactly the numbers a played one would.
class NumberChooser {
public:
    // `randomStart` is asked only when the fallback serves, for a column position from 0 to 8, so the
    // game draws from its random generator exactly as often as before.
    int Next(const Board& board, const std::function<int()>& randomStart);

    // The number a pattern hands out next, with the cycle moved on; 0 when the random fallback serves
    // instead (the cycle has then begun afresh). For a search that looks ahead at every number the
    // fallback could draw.
    int TakePatternNumber(const Board& board);

    // The whole state in a few bits, for a search that remembers positions.
    std::uint32_t Packed() const;

    bool operator==(const NumberChooser&) const = default;

private:
    int NextPatternNumber(const Board& board);
    void ReopenFirstPatterns();

    bool threeNumbers = false;
    bool twoHorizontalNumbers = false;
    bool twoPlusSignNumbers = false;
    bool leftNumber = false;
    bool rightNumber = false;
    // The last pattern number handed out, or -1.
    int cachedNumber = -1;
};

}  // namespace Src::Framework::GameBoard::Rules
