#include "Engine/Render/Button.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Renderer.h"

namespace Engine::Render {

bool Button::Contains(Vector3 worldPoint) const {
    const Vector3 centre = Object().Position();
    const Vector3 scale = Object().WorldScale();
    return std::fabs(worldPoint.x - centre.x) <= width * std::fabs(scale.x) * 0.5f &&
           std::fabs(worldPoint.y - centre.y) <= height * std::fabs(scale.y) * 0.5f;
}

void Button::Click() {
    if (Interactable && OnClick) {
        // The action may destroy or rebuild the button's scene: keep a copy while it runs.
        const std::function<void()> action = OnClick;
        action();
    }
}

}  // namespace Engine::Render

namespace Engine::Render {

void Button::SetPressed(bool pressed) {
    if (pressed == isPressed || !IsAlive() || (pressed && !ShowsPressed)) return;
    isPressed = pressed;
    SceneObject& object = Object();
    if (pressed) {
        releasedScale = object.LocalScale();
        object.SetLocalScale(releasedScale * PressedScale);
        shaded.clear();
        for (Renderer* renderer : object.GetComponentsInChildren<Renderer>()) {
            const Color color = renderer->GetColor();
            shaded.push_back({Ref<Renderer>(*renderer), color});
            renderer->SetColor({color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a});
        }
        return;
    }
    object.SetLocalScale(releasedScale);
    for (const Shaded& entry : shaded) {
        // Only the shade is taken back: a fade that ran meanwhile keeps its alpha.
        if (Renderer* renderer = entry.renderer.Get()) {
            renderer->SetColor(entry.original.WithAlpha(renderer->GetColor().a));
        }
    }
    shaded.clear();
}

}  // namespace Engine::Render
