#include "Framework/GameBoard/Rules/NumberChooser.h"

#include "Framework/GameBoard/Rules/ChooserScans.h"

namespace Src::Framework::GameBoard::Rules {

int NumberChooser::Next(const Board& board, const std::function<int()>& randomStart) {
    const int result = NextPatternNumber(board);
    if (result != 0 && result != cachedNumber) {
        cachedNumber = result;
        return result;
    }
    // Nothing found, or the same help as last time: a fresh cycle, and a number from the board instead.
    cachedNumber = -1;
    threeNumbers = twoHorizontalNumbers = twoPlusSignNumbers = leftNumber = rightNumber = false;
    return ChooserScans::LastTileFrom(board, randomStart());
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
