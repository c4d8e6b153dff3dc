#pragma once

namespace Engine {
class World;
}

namespace Engine::Platform {

// What a backend does around each frame of the world: gather input and the screen size before the
// step, draw and pace after it.
class Platform {
public:
    virtual ~Platform() = default;

    // Reads input into the world; false once the player has asked to quit.
    virtual bool BeginFrame(World& world) = 0;
    // The length of the frame about to run, in seconds.
    virtual float FrameTime() = 0;
    virtual void EndFrame(World& world) = 0;
};

}  // namespace Engine::Platform
