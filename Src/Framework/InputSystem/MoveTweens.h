#pragma once

#include "Engine/Core/Vector3.h"

namespace Src::Framework::InputSystem {

// One step of the move counter's pulse: the scale the label reaches and how long that takes.
struct MoveTweens {
    Engine::Vector3 TargetSize = Engine::Vector3::One();
    float Duration = 0.0f;
};

}  // namespace Src::Framework::InputSystem
