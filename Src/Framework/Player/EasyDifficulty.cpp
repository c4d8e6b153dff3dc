#include "Framework/Player/EasyDifficulty.h"

#include "Framework/Player/ColumnScans.h"

namespace Src::Framework::Player {

EasyDifficulty::EasyDifficulty(const std::vector<GameBoard::Column>& columns) : columns(&columns) {}

int EasyDifficulty::GetNumber() {
    const int result = NextPatternNumber();
    if (result != 0 && result != cachedNumber) {
        cachedNumber = result;
        return result;
    }
    // Nothing found, or the same help as last time: a fresh cycle, and a number from the board instead.
    cachedNumber = -1;
    threeNumbers = twoHorizontalNumbers = twoPlusSignNumbers = leftNumber = rightNumber = false;
    return GetRandomNumber();
}

// The next untried patterns in turn, until one finds a number. The side patterns open the first three
// again, so those come back sooner than the side ones.
int EasyDifficulty::NextPatternNumber() {
    int result = 0;
    if (!threeNumbers) {
        threeNumbers = true;
        result = GetThreeNumbers();
    }
    if (result == 0 && !twoHorizontalNumbers) {
        twoHorizontalNumbers = true;
        result = GetTwoHorizontalNumbers();
    }
    if (result == 0 && !twoPlusSignNumbers) {
        twoPlusSignNumbers = true;
        result = GetTwoPlusSignNumbers();
    }
    if (result == 0 && !leftNumber) {
        ReopenFirstPatterns();
        leftNumber = true;
        result = GetLeftNumber();
    }
    if (result == 0 && !rightNumber) {
        ReopenFirstPatterns();
        rightNumber = true;
        result = GetRightNumber();
    }
    return result;
}

void EasyDifficulty::ReopenFirstPatterns() { threeNumbers = twoHorizontalNumbers = twoPlusSignNumbers = false; }

int EasyDifficulty::GetThreeNumbers() const { return ColumnScans::ThreeNumbers(*columns); }
int EasyDifficulty::GetTwoHorizontalNumbers() const { return ColumnScans::TwoHorizontalNumbers(*columns); }
int EasyDifficulty::GetTwoPlusSignNumbers() const { return ColumnScans::TwoPlusSignNumbers(*columns); }
int EasyDifficulty::GetLeftNumber() const { return ColumnScans::LeftNumber(*columns); }
int EasyDifficulty::GetRightNumber() const { return ColumnScans::RightNumber(*columns); }
int EasyDifficulty::GetRandomNumber() const { return ColumnScans::LastTileOfRandomColumn(*columns); }

}  // namespace Src::Framework::Player
