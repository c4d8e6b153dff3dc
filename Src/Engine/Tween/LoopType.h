#pragma once

namespace Engine::Tween {

// How a looping tween starts its next pass: from the beginning again, or back the way it came.
enum class LoopType {
    Restart,
    Yoyo,
};

}  // namespace Engine::Tween
