#include "Services/Ads/GameTimeDelay.h"

#include <memory>
#include <utility>

#include "Engine/Core/World.h"

namespace Services::Ads {

namespace {

struct Waiting {
    Engine::World* world;
    double dueTime;
    std::function<void()> task;
};

void CheckOnce(const std::shared_ptr<Waiting>& waiting) {
    // A little slack, so a delay that is a whole number of frames does not slip by one.
    if (waiting->world->GetClock().Time() + 1e-6 >= waiting->dueTime) {
        waiting->task();
        return;
    }
    // Posted from inside a drain, this waits for the next frame's drain.
    waiting->world->Tasks().Post([waiting] { CheckOnce(waiting); });
}

}  // namespace

void GameTimeDelay::Post(Engine::World& world, float seconds, std::function<void()> task) {
    auto waiting = std::make_shared<Waiting>(Waiting{&world, world.GetClock().Time() + seconds, std::move(task)});
    world.Tasks().Post([waiting] { CheckOnce(waiting); });
}

}  // namespace Services::Ads
