/*
 * Answers with the same number whatever the board holds, so calls need no order.
 */
#include "Framework/Player/MediumDifficulty.h"

namespace Src::Framework::Player {

MediumDifficulty::MediumDifficulty(const std::vector<GameBoard::Column>& columns) : columns(&columns) {}

int MediumDifficulty::GetNumber() const { return 1; }

}  // namespace Src::Framework::Player
