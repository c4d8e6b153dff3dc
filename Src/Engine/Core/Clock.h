#pragma once

#include <cstdint>

namespace Engine {

// The frame clock: how long the current frame is and how much game time has passed. While the game is
// paused its time stands still (a delta of 0) and only the real time, which menus and advertisements
// count by, goes on.
class Clock {
public:
    void BeginFrame(float deltaSeconds, bool paused = false) {
        realDeltaTime = deltaSeconds;
        realTime += deltaSeconds;
        deltaTime = paused ? 0.0f : deltaSeconds;
        time += deltaTime;
        ++frameCount;
    }
    float DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    float RealDeltaTime() const { return realDeltaTime; }
    double RealTime() const { return realTime; }
    std::uint64_t FrameCount() const { return frameCount; }

private:
    float deltaTime = 0.0f;
    double time = 0.0;
    float realDeltaTime = 0.0f;
    double realTime = 0.0;
    std::uint64_t frameCount = 0;
};

}  // namespace Engine
