/*
 * Stores a Wait's end as an absolute time on the world's clock.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/World.h"

namespace Engine {

void Wait::await_suspend(Routine::Handle routine) const {
    routine.promise().wakeTime = World::Current().GetClock().Time() + seconds;
}

}  // namespace Engine
