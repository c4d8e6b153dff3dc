#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace Src::Framework::GameBoard::Pools {

// Sends an anchor back to its pool a fixed time after it was handed out; the tile it carried has
// been moved to its column by then.
class AnchorDisabler : public Engine::Component {
public:
    static constexpr float LifeSeconds = 0.5f;

protected:
    void OnEnable() override;

private:
    Engine::Routine Disable();
};

}  // namespace Src::Framework::GameBoard::Pools
