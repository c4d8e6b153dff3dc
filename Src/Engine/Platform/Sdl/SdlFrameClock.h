#pragma once

#include "Engine/Platform/Sdl/FrameClock.h"

namespace Engine::Platform::Sdl {

// SDL's performance counter, SDL_Delay and SDL_WaitEventTimeout.
class SdlFrameClock final : public FrameClock {
public:
    double Now() override;
    // Whole milliseconds: the part left over is not worth a spin.
    void Sleep(double seconds) override;
    // Rounded up to whole milliseconds, so a timed wait does not wake just before its work is due.
    void WaitForEvent(double seconds) override;
};

}  // namespace Engine::Platform::Sdl
