#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::GameBoard {

// A marker the game scene carries; it has no fields and no behaviour.
class LevelCreator final : public Engine::Component {};

}  // namespace Src::Framework::GameBoard
