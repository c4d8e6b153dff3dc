#pragma once

#include "Session/ReplayFrameTimes.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"

namespace Session {

// The headless platform with frames as long as the replay asks: fixed, uneven or hitching, so a
// replay can show that nothing in the game depends on the frame rate.
class ReplayPlatform final : public Engine::Platform::Headless::HeadlessPlatform {
public:
    ReplayPlatform(Engine::World& world, ReplayFrameTimes frameTimes);

    bool BeginFrame(Engine::World& world) override;
    float FrameTime() override { return current; }

private:
    ReplayFrameTimes times;
    float current;
};

}  // namespace Session
