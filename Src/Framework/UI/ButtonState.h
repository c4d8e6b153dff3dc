#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Button.h"

namespace Src::Framework::UI {

// A panel's button may be missing from its scene; these leave a missing one alone.
inline void SetInteractable(const Engine::Ref<Engine::Render::Button>& button, bool interactable) {
    if (button) button->Interactable = interactable;
}

inline void SetShown(const Engine::Ref<Engine::Render::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

}  // namespace Src::Framework::UI
