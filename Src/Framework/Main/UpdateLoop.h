#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Framework/Main/UpdatableObject.h"

namespace Src::Framework::Main {

// Calls UpdateLoop() on its list of updatable objects once per frame, after storing the frame time in
// Time::DeltaTime. The scene builder fills the list with Add.
class UpdateLoop final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "GameUpdateLoop";

    // The loop that is running now: the one found last time if it still exists, else the first loop on
    // an active object, else a new one on an object named ObjectName in the running world.
    static UpdateLoop& Instance();

    // Appends to the end of the list, also when the object is listed already.
    void Add(UpdatableObject& updatableObject);

protected:
    void Update() override;

private:
    void DropDestroyedEntry(std::size_t index);

    std::vector<Engine::Ref<UpdatableObject>> updatableObjects;
};

}  // namespace Src::Framework::Main
