#pragma once

#include <cstddef>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Pools/ObjectPool.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::GameBoard::Pools {

// One of the scene's effect pools, each of its own kind: `Pool` names its scene object with its
// ObjectName and holds `SlotTotal` copies of its effect.
template <class Pool, std::size_t SlotTotal>
class ScenePool : public ObjectPool {
public:
    static constexpr std::size_t Slots = SlotTotal;

    // The pool of the current scene; a scene without one gets an empty, unfilled pool.
    static Pool& Instance() { return Main::FindOrCreateInstance(instance, Pool::ObjectName); }

    // The lowest free copy, moved to the position and switched on; nullptr when every one is busy.
    Engine::SceneObject* GetObject(Engine::Vector3 position) { return HandOut(position); }

protected:
    ScenePool() : ObjectPool(Slots) {}

private:
    static inline Engine::Ref<Pool> instance;
};

}  // namespace Src::Framework::GameBoard::Pools
