/*
 * Gives access to the scene's point particle pool and passes on its lowest free particle, or
 * nullptr if none.
 */
#include "Framework/GameBoard/Pools/PointParticlePool.h"

#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::GameBoard::Pools {

PointParticlePool& PointParticlePool::Instance() { return Main::FindOrCreateInstance(instance, ObjectName); }

Engine::SceneObject* PointParticlePool::GetObject(Engine::Vector3 position) { return HandOut(position); }

}  // namespace Src::Framework::GameBoard::Pools
