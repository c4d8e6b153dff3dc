/*
 * Gives access to the scene's anchor pool and passes on its lowest free anchor, or nullptr if
 * none.
 */
#include "Framework/GameBoard/Pools/AnchorPool.h"

#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::GameBoard::Pools {

AnchorPool& AnchorPool::Instance() { return Main::FindOrCreateInstance(instance, ObjectName); }

Engine::SceneObject* AnchorPool::GetObject(Engine::Vector3 position) { return HandOut(position); }

}  // namespace Src::Framework::GameBoard::Pools
