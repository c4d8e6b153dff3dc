#include "Framework/GameBoard/Rules/NumberChooser.h"

#include "Framework/GameBoard/Rules/ChooserScans.h"

namespace Src::Framework::GameBoard::Rules {

int NumberChooser::Next(const Board& board, const std::function<int()>& randomStart) {
    const int number = TakePatternNumber(board);
    return number != 0 ? number : ChooserScans::LastTileFrom(board, randomStart());
}

int NumberChooser::TakePatternNumber(const Board& board) {
    const int result = NextPatternNumber(board);
    if (result != 0 && result != cachedNumber) {
        cachedNumber = result;
        return result;
    }
    // Nothing found, or the same help as last time: a fresh cycle, and a number from the board instead.
    cachedNumber = -1;
    threeNumbers = twoHorizontalNumbers = twoPlusSignNumbers = leftNumber = rightNumber = false;
    return 0;
}

std::uint32_t NumberChooser::Packed() const {
    // A pattern number is a tile of the board, so it fits four bits with -1 as 15.
    const std::uint32_t cached = cachedNumber >= 0 && cachedNumber < 15 ? static_cast<std::uint32_t>(cachedNumber) : 15u;
    return (threeNumbers ? 1u : 0u) | (twoHorizontalNumbers ? 2u : 0u) | (twoPlusSignNumbers ? 4u : 0u) |
           (leftNumber ? 8u : 0u) | (rightNumber ? 16u : 0u) | cached << 5;
}

// The next untried patterns in turn, until one finds a number.
int NumberChooser::NextPatternNumber(const Board& board) {
    int result = 0;
    if (!threeNumbers) {
        threeNumbers = true;
        result = ChooserScans::ThreeNumbers(board);
    }
    if (result == 0 && !twoHorizontalNumbers) {
        twoHorizontalNumbers = true;
        result = ChooserScans::TwoHorizontalNumbers(board);
    }
    if (result == 0 && !twoPlusSignNumbers) {
        twoPlusSignNumbers = true;
        result = ChooserScans::TwoPlusSignNumbers(board);
    }
    if (result == 0 && !leftNumber) {
        ReopenFirstPatterns();
        leftNumber = true;
        result = ChooserScans::LeftNumber(board);
    }
    if (result == 0 && !rightNumber) {
        ReopenFirstPatterns();
        rightNumber = true;
        result = ChooserScans::RightNumber(board);
    }
    return result;
}

void NumberChooser::ReopenFirstPatterns() { threeNumbers = twoHorizontalNumbers = twoPlusSignNumbers = false; }

}  // namespace Src::Framework::GameBoard::Rules
