#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::Main {

// A component that has to be ready before anything else in its scene happens, such as a pool that
// must be filled before the first tile is removed. The scene's SceneInitializer calls WarmUp first.
class WarmUpBehaviour : public Engine::Component {
public:
    virtual void WarmUp() = 0;
};

}  // namespace Src::Framework::Main
