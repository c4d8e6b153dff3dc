#pragma once

namespace Engine::Tween {

// The shape of a tween's motion over its duration. Every tween starts as OutQuad: quick off the mark,
// settling gently, which suits tiles popping into place.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
};

// Maps linear progress (0 to 1) to eased progress. Back and elastic curves overshoot past 0 or 1 on
// purpose; the ends are always 0 and 1.
float ApplyEase(Ease ease, float progress);

}  // namespace Engine::Tween
