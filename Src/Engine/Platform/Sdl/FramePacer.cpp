#include "Engine/Platform/Sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Platform::Sdl {

void FramePacer::StartFrame(double now) {
    // The very first frame has nothing to measure against and runs at the target length.
    if (lastStart >= 0.0) frameTime = std::clamp(static_cast<float>(now - lastStart), 0.0f, longest);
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

}  // namespace Engine::Platform::Sdl
