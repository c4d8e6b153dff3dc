#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Vector3.h"

namespace Src::Framework::GameBoard::Pools {

// The particle that flies from a removed tile to the score label. Its points are credited on arrival,
// so the score changes exactly when the particle reaches the label.
class PointParticle : public Engine::Component {
public:
    static constexpr float LingerSeconds = 0.35f;

    // Where to fly; the caller sets it before Shoot.
    Engine::Vector3 TargetPosition;
    // Flight time in seconds.
    float duration = 0.6f;

    void Shoot(int pointAmount);

protected:
    void OnDestroy() override;

private:
    void Arrive(int pointAmount);
    Engine::Routine Deactivate();
};

}  // namespace Src::Framework::GameBoard::Pools
