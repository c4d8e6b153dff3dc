#include "Framework/GameBoard/Pools/PointParticle.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/ObjectTweens.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::Pools {

void PointParticle::Shoot(int pointAmount) {
    // The tween is tied to this object and dropped with it, so it never calls back into a dead particle.
    Engine::Tween::MoveTo(Object(), TargetPosition, duration).OnComplete([this, pointAmount] { Arrive(pointAmount); });
}

void PointParticle::OnDestroy() { Engine::Tween::KillTweensOf(Object()); }

void PointParticle::Arrive(int pointAmount) {
    Main::BusSystem::CallAddPointsEvent(pointAmount);
    // A particle switched off in flight is already free again.
    if (Object().ActiveInHierarchy()) StartRoutine(Deactivate());
}

Engine::Routine PointParticle::Deactivate() {
    co_await Engine::Wait(LingerSeconds);
    Object().SetActive(false);
}

}  // namespace Src::Framework::GameBoard::Pools
