#pragma once

#include <cstddef>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Pools/ObjectPool.h"

namespace Src::Framework::GameBoard::Pools {

// The explosions shown where a tile is removed.
class ExplosionPool : public ObjectPool {
public:
    static constexpr const char* ObjectName = "ExplosionPool";
    static constexpr std::size_t Slots = 25;

    ExplosionPool() : ObjectPool(Slots) {}

    // The pool of the current scene; a scene without one gets an empty, unfilled pool.
    static ExplosionPool& Instance();

    // Shows a free explosion at the position; with every one busy the tile goes without.
    void GetObject(Engine::Vector3 position);

private:
    static inline Engine::Ref<ExplosionPool> instance;
};

}  // namespace Src::Framework::GameBoard::Pools
