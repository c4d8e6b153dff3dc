/*
 * Switches its object off LifeSeconds after it is enabled, which makes the anchor free for its
 * pool again.
 */
#include "Framework/GameBoard/Pools/AnchorDisabler.h"

#include "Engine/Core/SceneObject.h"

namespace Src::Framework::GameBoard::Pools {

void AnchorDisabler::OnEnable() { StartRoutine(Disable()); }

Engine::Routine AnchorDisabler::Disable() {
    co_await Engine::Wait(LifeSeconds);
    Object().SetActive(false);
}

}  // namespace Src::Framework::GameBoard::Pools
