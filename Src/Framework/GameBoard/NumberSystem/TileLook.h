#pragma once

#include "Engine/Core/Color.h"

namespace Src::Framework::GameBoard::NumberSystem {

// The colours of one tile: its background, its foreground and its label.
struct TileLook {
    Engine::Color Background;
    Engine::Color Foreground;
    Engine::Color Text;
};

}  // namespace Src::Framework::GameBoard::NumberSystem
