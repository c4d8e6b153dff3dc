#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Framework/Main/InitializationBehaviour.h"
#include "Framework/Main/WarmUpBehaviour.h"

namespace Src::Framework::Main {

// One per scene. On its first frame it warms up, then initialises, then raises GameLoadEvent, each
// list in the order the scene builder gave. Every call runs to completion before the next one.
class SceneInitializer final : public Engine::Component {
public:
    // Settings of the scene; no entry may be empty.
    std::vector<Engine::Ref<WarmUpBehaviour>> WarmUps;
    std::vector<Engine::Ref<InitializationBehaviour>> Initializables;

protected:
    void Start() override;

private:
    // Runs `step` on every entry in order; false, with nothing more run, at the first empty entry.
    template <class Behaviour>
    bool RunEach(const std::vector<Engine::Ref<Behaviour>>& list, const char* listName, void (Behaviour::*step)());
    void ReportMissing(const char* listName, std::size_t index) const;
};

}  // namespace Src::Framework::Main
