#include "Engine/Input/ButtonInput.h"

#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"

namespace Engine::Input {

void ButtonInput::Process(World& world) {
    if (releasedLastFrame) {
        pressBeganOnButton = false;
        releasedLastFrame = false;
    }
    const PointerState& pointer = world.Pointer();
    // Only a press or a release can start or end a click: skip the search on every other frame.
    if (!pointer.pressedThisFrame && !pointer.releasedThisFrame) return;
    Render::Camera* camera = world.FindFirst<Render::Camera>();
    if (camera == nullptr) return;
    const Vector3 point = camera->ScreenToWorld(pointer.Position(), world.ScreenWidth(), world.ScreenHeight());

    if (pointer.pressedThisFrame) {
        Render::Button* button = TopmostButtonAt(world, point);
        pressed = button;
        pressBeganOnButton = button != nullptr;
    }
    if (pointer.releasedThisFrame) {
        Render::Button* button = pressed.Get();
        pressed = nullptr;
        releasedLastFrame = true;
        if (button != nullptr && button->Object().ActiveInHierarchy() && button->Contains(point)) button->Click();
    }
}

Render::Button* ButtonInput::TopmostButtonAt(World& world, Vector3 worldPoint) {
    Render::Button* best = nullptr;
    for (Render::Button* button : world.FindAll<Render::Button>()) {
        if (!button->Interactable || !button->Contains(worldPoint)) continue;
        if (best == nullptr || button->SortingOrder >= best->SortingOrder) best = button;
    }
    return best;
}

}  // namespace Engine::Input
