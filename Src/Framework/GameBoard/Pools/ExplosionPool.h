#pragma once

#include "Engine/Core/Vector3.h"
#include "Framework/GameBoard/Pools/ScenePool.h"

namespace Src::Framework::GameBoard::Pools {

// The explosions shown where a tile is removed.
class ExplosionPool : public ScenePool<ExplosionPool, 25> {
public:
    static constexpr const char* ObjectName = "ExplosionPool";

    // Shows a free explosion at the position; with every one busy the tile goes without. Nothing comes
    // back: the caller has no use for the effect.
    void GetObject(Engine::Vector3 position) { HandOut(position); }
};

}  // namespace Src::Framework::GameBoard::Pools
