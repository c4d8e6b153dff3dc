#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Input/KeyboardState.h"
#include "Engine/Render/Button.h"

namespace Engine {
class World;
}

namespace Engine::Input {

// Turns the pointer and the keys into button clicks, before any component sees the frame. A press that
// starts over a button belongs to the UI until it is released, so the board underneath ignores it.
// Enter clicks the topmost main button on show, Escape or Back the topmost cancel button; a key that
// clicked is consumed.
class ButtonInput {
public:
    void Process(World& world);
    // True while the pointer's current press (or this frame's release) began over a button.
    bool PointerOnButton() const { return pressBeganOnButton; }

private:
    void ProcessPointer(World& world);
    static void ProcessKeys(World& world);
    static Render::Button* TopmostButtonAt(World& world, Vector3 worldPoint);
    static Render::Button* TopmostWithRole(World& world, bool (*hasRole)(const Render::Button&));

    Ref<Render::Button> pressed;
    bool pressBeganOnButton = false;
    bool releasedLastFrame = false;
};

}  // namespace Engine::Input
