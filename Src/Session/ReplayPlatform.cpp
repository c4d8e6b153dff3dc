#include "Session/ReplayPlatform.h"

namespace Session {

ReplayPlatform::ReplayPlatform(Engine::World& world, ReplayFrameTimes frameTimes)
    : HeadlessPlatform(world, frameTimes.Shortest()), times(frameTimes), current(frameTimes.Shortest()) {}

bool ReplayPlatform::BeginFrame(Engine::World& world) {
    // Drawn once per frame, before the world asks for it.
    current = times.Next();
    return HeadlessPlatform::BeginFrame(world);
}

}  // namespace Session
