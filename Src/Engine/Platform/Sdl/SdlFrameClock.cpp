/*
 * Reads the time in seconds and waits in SDL's milliseconds: 0.0025 seconds sleeps for 2 but waits
 * for an event for up to 3.
 */
#include "Engine/Platform/Sdl/SdlFrameClock.h"

#include <SDL.h>

#include <cmath>

namespace Engine::Platform::Sdl {

double SdlFrameClock::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlFrameClock::Sleep(double seconds) {
    if (seconds >= 0.001) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

void SdlFrameClock::WaitForEvent(double seconds) {
    if (seconds <= 0.0) return;
    // Passing null leaves the waking event in the queue.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

}  // namespace Engine::Platform::Sdl
