#pragma once

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"

namespace Engine {
class World;
}

namespace Scenes {

// The look of an on-off switch, shared by the menu and the pause panel: "ON" or "OFF" beside a pill
// whose knob sits to the right and lit when on, to the left and dim when off.
class SwitchLook {
public:
    // The knob's distance from the middle of its track.
    static constexpr float KnobX = 0.35f;

    SwitchLook() = delete;

    // One picture, placed at `position` in `parent`; the state text sits to its left. `order` is the
    // layer of the track; the knob and the text go above it.
    static Engine::SceneObject& Picture(Engine::World& world, Engine::SceneObject& parent, bool isOn,
                                        Engine::Vector3 position, int order);
};

}  // namespace Scenes
