/*
 * Joins the live columns to the rules' scans: each scan reads the columns into a rules board
 * afresh and passes that on. Nothing is kept between calls, so an answer holds only for the board
 * as it was at that moment.
 */
#include "Framework/Player/ColumnScans.h"

#include "Engine/Core/Random.h"
#include "Framework/GameBoard/BoardView.h"
#include "Framework/GameBoard/Rules/ChooserScans.h"

namespace Src::Framework::Player {

namespace {

using GameBoard::BoardView;
using GameBoard::Rules::Board;
using GameBoard::Rules::ChooserScans;

// The upper bound is left out of the draw, so nine columns give 0 to 8.
int RandomStart() { return Engine::Random::Range(0, Board::ColumnCount); }

}  // namespace

int ColumnScans::ThreeNumbers(const Columns& columns) { return ChooserScans::ThreeNumbers(BoardView::Read(columns)); }

int ColumnScans::TwoHorizontalNumbers(const Columns& columns) {
    return ChooserScans::TwoHorizontalNumbers(BoardView::Read(columns));
}

int ColumnScans::TwoPlusSignNumbers(const Columns& columns) {
    return ChooserScans::TwoPlusSignNumbers(BoardView::Read(columns));
}

int ColumnScans::LeftNumber(const Columns& columns) { return ChooserScans::LeftNumber(BoardView::Read(columns)); }

int ColumnScans::RightNumber(const Columns& columns) { return ChooserScans::RightNumber(BoardView::Read(columns)); }

int ColumnScans::RandomColumnStart() { return RandomStart(); }

int ColumnScans::LastTileOfRandomColumn(const Columns& columns) {
    return ChooserScans::LastTileFrom(BoardView::Read(columns), RandomStart());
}

// The starting column is drawn before the walk begins. The tile is drawn through the function
// passed in, once the walk knows a count: a count of 4 gives an index from 0 to 3.
int ColumnScans::RandomTileOfRandomColumn(const Columns& columns) {
    return ChooserScans::TileFrom(BoardView::Read(columns), RandomStart(),
                                  [](int count) { return Engine::Random::Range(0, count); });
}

}  // namespace Src::Framework::Player
