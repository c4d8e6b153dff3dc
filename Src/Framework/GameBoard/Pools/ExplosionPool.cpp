/*
 * Gives access to the scene's explosion pool and shows a free explosion, dropping the result of
 * the hand-out.
 */
#include "Framework/GameBoard/Pools/ExplosionPool.h"

#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::GameBoard::Pools {

ExplosionPool& ExplosionPool::Instance() { return Main::FindOrCreateInstance(instance, ObjectName); }

void ExplosionPool::GetObject(Engine::Vector3 position) { HandOut(position); }

}  // namespace Src::Framework::GameBoard::Pools
