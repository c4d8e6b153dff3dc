#pragma once

namespace Engine::Tween {

// The typed half of a tween, hidden behind this interface so the runner can keep tweens of floats,
// positions and colours in one list.
class ValueTrack {
public:
    ValueTrack() = default;
    ValueTrack(const ValueTrack&) = delete;
    ValueTrack& operator=(const ValueTrack&) = delete;
    virtual ~ValueTrack() = default;

    // Reads the value the tween moves away from; called once, when the tween starts.
    virtual void ReadStart() = 0;
    // Sets the value `amount` of the way from start to end. Eased amounts may lie outside 0..1.
    virtual void Apply(float amount) = 0;
    // Sets exactly the end value (or the start value), free of rounding in the blend.
    virtual void ApplyEndpoint(bool atEnd) = 0;
};

}  // namespace Engine::Tween
