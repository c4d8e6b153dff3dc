#pragma once

#include <memory>

#include "Engine/Tween/TweenRunner.h"

namespace Testing {

// A value for tweens to move that counts how often it is read and written, with a life token so a
// test can make its owner die.
struct Gauge {
    float value = 0.0f;
    int reads = 0;
    int writes = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);

    Engine::Tween::TweenTarget Target() { return {this, life, true}; }
};

inline Engine::Tween::TweenHandle Move(Engine::Tween::TweenRunner& runner, Gauge& gauge, float endValue,
                                       float duration) {
    return runner.To<float>(
        gauge.Target(),
        [&gauge] {
            ++gauge.reads;
            return gauge.value;
        },
        [&gauge](const float& value) {
            ++gauge.writes;
            gauge.value = value;
        },
        endValue, duration);
}

inline Engine::Tween::TweenHandle MoveLinear(Engine::Tween::TweenRunner& runner, Gauge& gauge, float endValue,
                                             float duration) {
    return Move(runner, gauge, endValue, duration).SetEase(Engine::Tween::Ease::Linear);
}

}  // namespace Testing
