#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::Main {

// A component whose frame work is driven by the scene's UpdateLoop instead of the engine's own
// Update, so the board's per-frame work runs in one known order.
class UpdatableObject : public Engine::Component {
public:
    virtual void UpdateLoop() = 0;
};

}  // namespace Src::Framework::Main
