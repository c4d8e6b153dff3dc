/*
 * Turns one frame's pointer edges and key presses into button clicks, pointer first. A press
 * remembers the topmost button under it, and a release clicks that same button if the pointer is
 * still over it. Keys instead search the active buttons by role. Both searches settle ties by
 * creation order.
 */
#include "Engine/Input/ButtonInput.h"

#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"

namespace Engine::Input {

using Render::Button;

void ButtonInput::Process(World& world) {
    ProcessPointer(world);
    if (world.Keys().Any()) ProcessKeys(world);
}

void ButtonInput::ProcessPointer(World& world) {
    // A press's claim lasts through its release frame, so it is cleared one frame later, here.
    if (releasedLastFrame) {
        pressBeganOnButton = false;
        releasedLastFrame = false;
    }
    const PointerState& pointer = world.Pointer();
    Button* held = pressed.Get();
    // Only a press, a release or a drag of a held button can change anything: skip the search otherwise.
    if (!pointer.pressedThisFrame && !pointer.releasedThisFrame && held == nullptr) return;
    Render::Camera* camera = world.FindFirst<Render::Camera>();
    if (camera == nullptr) return;
    const Vector3 point = camera->ScreenToWorld(pointer.Position(), world.ScreenWidth(), world.ScreenHeight());

    // Handled before the release below, so a tap with both edges in one frame still clicks.
    if (pointer.pressedThisFrame) {
        Button* button = TopmostButtonAt(world, point);
        pressed = button;
        pressBeganOnButton = button != nullptr;
        held = button;
    }
    if (held != nullptr) held->SetPressed(pointer.held && held->Interactable && held->Contains(point));
    if (pointer.releasedThisFrame) {
        Button* button = pressed.Get();
        pressed = nullptr;
        releasedLastFrame = true;
        if (button == nullptr) return;
        button->SetPressed(false);
        if (button->Object().ActiveInHierarchy() && button->Contains(point)) button->Click();
    }
}

void ButtonInput::ProcessKeys(World& world) {
    KeyboardState& keys = world.Keys();
    if (keys.WasPressed(Key::Enter)) {
        if (Button* button = TopmostWithRole(world, [](const Button& button) { return button.IsMain; })) {
            keys.Consume(Key::Enter);
            button->Click();
        }
    }
    if (keys.WasPressed(Key::Escape) || keys.WasPressed(Key::Back)) {
        if (Button* button = TopmostWithRole(world, [](const Button& button) { return button.IsCancel; })) {
            // Both go before the click, so neither its handlers nor later readers see them.
            keys.Consume(Key::Escape);
            keys.Consume(Key::Back);
            button->Click();
        }
    }
}

Button* ButtonInput::TopmostButtonAt(World& world, Vector3 worldPoint) {
    Button* best = nullptr;
    for (Button* button : world.FindAll<Button>()) {
        if (!button->Interactable || !button->Contains(worldPoint)) continue;
        // On equal order the later-created button wins: orders 5, 7, 7 pick the third.
        if (best == nullptr || button->SortingOrder >= best->SortingOrder) best = button;
    }
    return best;
}

Button* ButtonInput::TopmostWithRole(World& world, bool (*hasRole)(const Button&)) {
    // A button under a cover (a full-screen advertisement) is out of the keys' reach.
    Button* best = nullptr;
    for (Button* button : world.FindAll<Button>()) {
        // Covers compete without having the role: a main button at order 10 under a cover at 50
        // loses, and the cover then fails the role test below, giving nullptr.
        if (!button->Interactable || (!hasRole(*button) && !button->BlocksKeysBelow)) continue;
        if (best == nullptr || button->SortingOrder >= best->SortingOrder) best = button;
    }
    return best != nullptr && hasRole(*best) ? best : nullptr;
}

}  // namespace Engine::Input
