#pragma once

#include "Framework/GameBoard/Pools/ScenePool.h"

namespace Src::Framework::GameBoard::Pools {

// The particles that carry a removed tile's points to the score.
class PointParticlePool : public ScenePool<PointParticlePool, 35> {
public:
    static constexpr const char* ObjectName = "PointParticlePool";
};

}  // namespace Src::Framework::GameBoard::Pools
