/*
 * Picks the player's number by giving the rules' chooser a fresh reading of the board, while the
 * pattern scans go straight to ColumnScans. Only GetNumber can move the pattern cycle on.
 */
#include "Framework/Player/EasyDifficulty.h"

#include "Framework/GameBoard/BoardView.h"
#include "Framework/Player/ColumnScans.h"

namespace Src::Framework::Player {

// Stores the address of the columns, which therefore have to outlive this object.
EasyDifficulty::EasyDifficulty(const std::vector<GameBoard::Column>& columns) : columns(&columns) {}

int EasyDifficulty::GetNumber() {
    // The random start is passed as a function, so a number is drawn only if the chooser asks for
    // one.
    return chooser.Next(GameBoard::BoardView::Read(*columns),
                        [] { return ColumnScans::RandomColumnStart(); });
}

int EasyDifficulty::GetThreeNumbers() const { return ColumnScans::ThreeNumbers(*columns); }
int EasyDifficulty::GetTwoHorizontalNumbers() const { return ColumnScans::TwoHorizontalNumbers(*columns); }
int EasyDifficulty::GetTwoPlusSignNumbers() const { return ColumnScans::TwoPlusSignNumbers(*columns); }
int EasyDifficulty::GetLeftNumber() const { return ColumnScans::LeftNumber(*columns); }
int EasyDifficulty::GetRightNumber() const { return ColumnScans::RightNumber(*columns); }
int EasyDifficulty::GetRandomNumber() const { return ColumnScans::LastTileOfRandomColumn(*columns); }

}  // namespace Src::Framework::Player
