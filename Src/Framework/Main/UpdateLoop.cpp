#include "Framework/Main/UpdateLoop.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Framework/Main/Time.h"

namespace Src::Framework::Main {

namespace {
Engine::Ref<UpdateLoop> instance;
}

UpdateLoop& UpdateLoop::Instance() {
    if (UpdateLoop* current = instance.Get()) return *current;
    Engine::World& world = Engine::World::Current();
    UpdateLoop* found = world.FindFirst<UpdateLoop>();
    if (found == nullptr) found = &world.CreateObject(ObjectName).AddComponent<UpdateLoop>();
    instance = found;
    return *found;
}

void UpdateLoop::Add(UpdatableObject& updatableObject) { updatableObjects.emplace_back(updatableObject); }

void UpdateLoop::Update() {
    Time::DeltaTime = GetWorld().GetClock().DeltaTime();
    // The size is read at every step: an object added by an entry's frame work runs this frame too.
    for (std::size_t index = 0; index < updatableObjects.size(); ++index) {
        UpdatableObject* entry = updatableObjects[index].Get();
        if (entry == nullptr) {
            DropDestroyedEntry(index);
            return;
        }
        // Only the entry's own flag counts: hiding a parent does not pause it.
        if (entry->Object().ActiveSelf()) entry->UpdateLoop();
    }
}

void UpdateLoop::DropDestroyedEntry(std::size_t index) {
    // A destroyed entry is a fault of the scene set-up. This frame ends here, as it would have by
    // failing on it; dropping it keeps the following frames of the others going and the log to one line.
    Engine::Log::Error("Update loop on '" + Object().Name() + "': entry " + std::to_string(index) +
                       " was destroyed; this frame stops there and the entry is dropped");
    updatableObjects.erase(updatableObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace Src::Framework::Main
