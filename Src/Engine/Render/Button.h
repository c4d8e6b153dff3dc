#pragma once

#include <functional>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Vector3.h"

namespace Engine::Render {

// A clickable area centred on its object, sized in world units (scaled with the object). A click is a
// press and a release both over the same interactable button. Its look is whatever sprites and labels
// sit on the same object or below it.
class Button : public Component {
public:
    Button() = default;
    Button(float widthUnits, float heightUnits, std::function<void()> onClick = {})
        : width(widthUnits), height(heightUnits), OnClick(std::move(onClick)) {}

    float width = 1.0f;
    float height = 1.0f;
    bool Interactable = true;
    int SortingOrder = 0;  // the topmost button under the pointer takes the press
    std::function<void()> OnClick;

    bool Contains(Vector3 worldPoint) const;
    // Runs the click action, as a press and release over the button would.
    void Click();
};

}  // namespace Engine::Render
