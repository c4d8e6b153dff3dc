#pragma once

#include <functional>

namespace Engine {
class World;
}

namespace Engine::Platform {

class Platform;

// Drives the world with a platform: input, one world step, drawing, for as long as asked.
class FrameRunner {
public:
    FrameRunner(World& world, Platform& platform) : world(world), platform(platform) {}

    // One frame; false when the platform reports that the player quit, or the game asked to.
    bool RunFrame();
    // Frames until the player quits or `keepRunning` says stop.
    void Run(const std::function<bool()>& keepRunning = {});

private:
    World& world;
    Platform& platform;
};

}  // namespace Engine::Platform
