#include "Engine/Platform/Sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Platform::Sdl {

void FramePacer::StartFrame(double now) {
    stillTime = 0.0f;
    // The very first frame has nothing to measure against and runs at the target length.
    if (lastStart >= 0.0) {
        const double gap = std::max(0.0, now - lastStart);
        if (waited) {
            // A still world loses nothing by taking the whole wait in one step; the frame that carries the
            // input that woke it stays an ordinary one, so nothing set going by that input leaps ahead.
            frameTime = static_cast<float>(std::min(gap, target));
            stillTime = static_cast<float>(std::max(0.0, gap - target));
        } else {
            frameTime = std::min(static_cast<float>(gap), longest);
        }
    }
    waited = false;
    lastStart = now;
}

double FramePacer::SleepTime(double now, bool vsync) const {
    if (lastStart < 0.0) return 0.0;
    const double remaining = lastStart + target - now;
    if (remaining <= 0.0) return 0.0;
    // A vsynced frame that ends a little early is waiting on the display already.
    if (vsync && remaining < target * 0.25) return 0.0;
    return remaining;
}

double FramePacer::WaitTime(double now, double secondsUntilWork) {
    if (lastStart < 0.0 || secondsUntilWork <= 0.0) return 0.0;
    // The step that starts at lastStart + t brings game time t further than this frame's step did.
    const double wait = std::min(lastStart + secondsUntilWork - now, longestWait);
    if (wait <= 0.0) return 0.0;
    waited = true;
    return wait;
}

}  // namespace Engine::Platform::Sdl
