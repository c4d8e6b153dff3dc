#pragma once

#include <cstddef>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Pools/ObjectPool.h"

namespace Src::Framework::GameBoard::Pools {

// The particles that carry a removed tile's points to the score.
class PointParticlePool : public ObjectPool {
public:
    static constexpr const char* ObjectName = "PointParticlePool";
    static constexpr std::size_t Slots = 35;

    PointParticlePool() : ObjectPool(Slots) {}

    // The pool of the current scene; a scene without one gets an empty, unfilled pool.
    static PointParticlePool& Instance();

    // The lowest free copy, moved to the position and switched on; nullptr when every one is busy.
    Engine::SceneObject* GetObject(Engine::Vector3 position);

private:
    static inline Engine::Ref<PointParticlePool> instance;
};

}  // namespace Src::Framework::GameBoard::Pools
