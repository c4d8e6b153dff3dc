#pragma once

#include <functional>

namespace Engine {
class World;
}

namespace Services::Ads {

// Runs a task from the world's main-thread queue once some game time has passed. The waiting task
// checks the clock once a frame, so it needs no scene object and ends with the world that holds it.
class GameTimeDelay {
public:
    GameTimeDelay() = delete;

    // Zero seconds still waits for the next drain of the queue, never runs inside the call.
    static void Post(Engine::World& world, float seconds, std::function<void()> task);
};

}  // namespace Services::Ads
