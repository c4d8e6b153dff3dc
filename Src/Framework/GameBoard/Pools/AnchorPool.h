#pragma once

#include "Framework/GameBoard/Pools/ScenePool.h"

namespace Src::Framework::GameBoard::Pools {

// The anchors that give a sliding tile its bump when it lands.
class AnchorPool : public ScenePool<AnchorPool, 25> {
public:
    static constexpr const char* ObjectName = "AnchorPool";
};

}  // namespace Src::Framework::GameBoard::Pools
