#include "Engine/Render/Button.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"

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
