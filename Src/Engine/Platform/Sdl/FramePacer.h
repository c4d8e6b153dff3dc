#pragma once

namespace Engine::Platform::Sdl {

// Keeps the frame rate at or below its target and measures how long each frame took. Times are in
// seconds on any steady clock.
class FramePacer {
public:
    explicit FramePacer(double targetSeconds = 1.0 / 60.0, float longestFrameSeconds = 0.1f)
        : target(targetSeconds), longest(longestFrameSeconds), frameTime(static_cast<float>(targetSeconds)) {}

    // A frame starts at `now`: the time since the previous start is the frame time, at most the longest
    // frame, so the game does not leap ahead after a stall (a dragged window, a breakpoint).
    void StartFrame(double now);
    float FrameTime() const { return frameTime; }

    // How long to sleep at `now`, once the frame is drawn, so the next one does not start early. With
    // vsync the present call already waited, unless the display runs much faster than the target or
    // the window is hidden; then the rest of the frame is slept too.
    double SleepTime(double now, bool vsync) const;

private:
    double target;
    float longest;
    double lastStart = -1.0;
    float frameTime;
};

}  // namespace Engine::Platform::Sdl
