/*
 * Leaves the whole choice to a random walk over the live columns, which must outlive this object;
 * no cycle is kept between calls.
 */
#include "Framework/Player/HardDifficulty.h"

#include "Framework/Player/ColumnScans.h"

namespace Src::Framework::Player {

HardDifficulty::HardDifficulty(const std::vector<GameBoard::Column>& columns) : columns(&columns) {}

int HardDifficulty::GetNumber() const { return ColumnScans::RandomTileOfRandomColumn(*columns); }

}  // namespace Src::Framework::Player
