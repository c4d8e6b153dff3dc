#pragma once

#include <memory>

namespace Engine::Tween {

// Who a tween animates. `key` lets KillTarget find every tween of one object; when `tracksLife` is set
// and `life` has expired, the object is gone and its tweens are dropped without touching it again.
struct TweenTarget {
    const void* key = nullptr;
    std::weak_ptr<const void> life;
    bool tracksLife = false;
};

}  // namespace Engine::Tween
