#pragma once

namespace Engine::Platform::Sdl {

// Keeps the frame rate at or below its target, measures how long each frame took, and, while the world
// is still, says how long to wait for an event instead of running frames that would change nothing.
// Times are in seconds on any steady clock.
class FramePacer {
public:
    explicit FramePacer(double targetSeconds = 1.0 / 60.0, float longestFrameSeconds = 0.1f,
                        double longestWaitSeconds = 1.0)
        : target(targetSeconds),
          longest(longestFrameSeconds),
          longestWait(longestWaitSeconds),
          frameTime(static_cast<float>(targetSeconds)) {}

    // A frame starts at `now`: the time since the previous start is the frame time, at most the longest
    // frame, so the game does not leap ahead after a stall (a dragged window, a breakpoint). After a
    // wait for events (WaitTime) the time slept beyond one frame is still time instead, for the world
    // to pass before this frame's input, and the frame itself is at most one target frame long.
    void StartFrame(double now);
    float FrameTime() const { return frameTime; }
    float StillTime() const { return stillTime; }

    // How long to sleep at `now`, once the frame is drawn, so the next one does not start early. With
    // vsync the present call already waited, unless the display runs much faster than the target or
    // the window is hidden; then the rest of the frame is slept too.
    double SleepTime(double now, bool vsync) const;

    // How long to wait for an event at `now` (the frame done and slept out) when the world has no work
    // for `secondsUntilWork` of game time after this frame's step: until the step that would reach that
    // work would start, and never longer than the longest wait, so that anything a component polls
    // every frame is at most that late. 0 means run the next frame as usual. Marks the next frame as
    // one that follows a wait when it is not 0.
    double WaitTime(double now, double secondsUntilWork);

private:
    double target;
    float longest;
    double longestWait;
    double lastStart = -1.0;
    float frameTime;
    float stillTime = 0.0f;
    bool waited = false;
};

}  // namespace Engine::Platform::Sdl
