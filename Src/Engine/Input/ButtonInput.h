#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Button.h"

namespace Engine {
class World;
}

namespace Engine::Input {

// Turns the pointer into button clicks, before any component sees the frame. A press that starts over
// a button belongs to the UI until it is released, so the board underneath ignores it.
class ButtonInput {
public:
    void Process(World& world);
    // True while the pointer's current press (or this frame's release) began over a button.
    bool PointerOnButton() const { return pressBeganOnButton; }

private:
    static Render::Button* TopmostButtonAt(World& world, Vector3 worldPoint);

    Ref<Render::Button> pressed;
    bool pressBeganOnButton = false;
    bool releasedLastFrame = false;
};

}  // namespace Engine::Input
