#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"

namespace Src::Framework::GameBoard {

// One board column. NumberList runs from the top row down: the tile at index k sits in row k, so the
// last index is the open end where a shot lands. The scene owns the tiles; the list only refers to them.
struct Column {
    std::vector<Engine::Ref<NumberSystem::NumberTransform>> NumberList;
};

}  // namespace Src::Framework::GameBoard
