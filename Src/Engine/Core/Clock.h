#pragma once

#include <cstdint>

namespace Engine {

// The frame clock: how long the current frame is and how much game time has passed.
class Clock {
public:
    void BeginFrame(float deltaSeconds) {
        deltaTime = deltaSeconds;
        time += deltaSeconds;
        ++frameCount;
    }
    float DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    std::uint64_t FrameCount() const { return frameCount; }

private:
    float deltaTime = 0.0f;
    double time = 0.0;
    std::uint64_t frameCount = 0;
};

}  // namespace Engine
