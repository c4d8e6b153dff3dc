#pragma once

#include "Engine/Core/Component.h"

namespace Src::Framework::Main {

// A component that sets its scene up once every warm-up is done, such as the board builder.
// The scene's SceneInitializer calls Initialize after all warm-ups.
class InitializationBehaviour : public Engine::Component {
public:
    virtual void Initialize() = 0;
};

}  // namespace Src::Framework::Main
