/*
 * Runs the world frame by frame: a false BeginFrame ends the frame before Step and EndFrame, while
 * a quit asked for during Step is still drawn.
 */
#include "Engine/Platform/FrameRunner.h"

#include "Engine/Core/World.h"
#include "Engine/Platform/Platform.h"

namespace Engine::Platform {

bool FrameRunner::RunFrame() {
    if (!platform.BeginFrame(world)) return false;
    world.Step(platform.FrameTime());
    platform.EndFrame(world);
    return !world.IsQuitRequested();
}

void FrameRunner::Run(const std::function<bool()>& keepRunning) {
    while ((!keepRunning || keepRunning()) && RunFrame()) {
    }
}

}  // namespace Engine::Platform
