/*
 * Runs a scene's start-up as a chain of warm-ups, initialisations and the load event, where each
 * link runs only if the one before it was completed. Both lists go through RunEach, which gets the
 * method to call as a member pointer.
 */
#include "Framework/Main/SceneInitializer.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::Main {

void SceneInitializer::Start() {
    if (!RunEach(WarmUps, "warm-ups", &WarmUpBehaviour::WarmUp)) return;
    if (!RunEach(Initializables, "initialisations", &InitializationBehaviour::Initialize)) return;
    BusSystem::CallGameLoadEvent();
}

// Steps that ran before a bad entry are not undone: if entry 2 of five is empty, entries 0 and 1
// have run and 3 and 4 never do.
template <class Behaviour>
bool SceneInitializer::RunEach(const std::vector<Engine::Ref<Behaviour>>& list, const char* listName,
                               void (Behaviour::*step)()) {
    for (std::size_t index = 0; index < list.size(); ++index) {
        // Looked up right before its step, so an entry destroyed by an earlier step is caught as
        // well.
        Behaviour* behaviour = list[index].Get();
        if (behaviour == nullptr) {
            ReportMissing(listName, index);
            return false;
        }
        (behaviour->*step)();
    }
    return true;
}

// The index in the message counts from 0.
void SceneInitializer::ReportMissing(const char* listName, std::size_t index) const {
    // Going on without the missing step would start the scene half prepared, so it does not start.
    Engine::Log::Error("Scene start-up on '" + Object().Name() + "' stopped: entry " + std::to_string(index) +
                       " of its " + listName + " is empty or destroyed, so the scene is not loaded");
}

}  // namespace Src::Framework::Main
