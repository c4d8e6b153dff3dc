#include "Framework/Main/SceneInitializer.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::Main {

void SceneInitializer::Start() {
    if (!RunWarmUps() || !RunInitializations()) return;
    BusSystem::CallGameLoadEvent();
}

bool SceneInitializer::RunWarmUps() {
    for (std::size_t index = 0; index < WarmUps.size(); ++index) {
        WarmUpBehaviour* warmUp = WarmUps[index].Get();
        if (warmUp == nullptr) {
            ReportMissing("warm-ups", index);
            return false;
        }
        warmUp->WarmUp();
    }
    return true;
}

bool SceneInitializer::RunInitializations() {
    for (std::size_t index = 0; index < Initializables.size(); ++index) {
        InitializationBehaviour* initializable = Initializables[index].Get();
        if (initializable == nullptr) {
            ReportMissing("initialisations", index);
            return false;
        }
        initializable->Initialize();
    }
    return true;
}

void SceneInitializer::ReportMissing(const char* listName, std::size_t index) const {
    // Going on without the missing step would start the scene half prepared, so it does not start.
    Engine::Log::Error("Scene start-up on '" + Object().Name() + "' stopped: entry " + std::to_string(index) +
                       " of its " + listName + " is empty or destroyed, so the scene is not loaded");
}

}  // namespace Src::Framework::Main
