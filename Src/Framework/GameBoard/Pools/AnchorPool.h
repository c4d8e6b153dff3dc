#pragma once

#include <cstddef>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Pools/ObjectPool.h"

namespace Src::Framework::GameBoard::Pools {

// The anchors that give a sliding tile its bump when it lands.
class AnchorPool : public ObjectPool {
public:
    static constexpr const char* ObjectName = "AnchorPool";
    static constexpr std::size_t Slots = 25;

    AnchorPool() : ObjectPool(Slots) {}

    // The pool of the current scene; a scene without one gets an empty, unfilled pool.
    static AnchorPool& Instance();

    // The lowest free copy, moved to the position and switched on; nullptr when every one is busy.
    Engine::SceneObject* GetObject(Engine::Vector3 position);

private:
    static inline Engine::Ref<AnchorPool> instance;
};

}  // namespace Src::Framework::GameBoard::Pools
