#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Renderer.h"

namespace Engine::Render {

// A clickable area centred on its object, sized in world units (scaled with the object). A click is a
// press and a release both over the same interactable button. Its look is whatever sprites and labels
// sit on the same object or below it; while it is held down that look is drawn darker and a little
// smaller. A button may also answer a key, as a panel's main or cancel button.
class Button : public Component {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float PressedShade = 0.8f;

    Button() = default;
    Button(float widthUnits, float heightUnits, std::function<void()> onClick = {})
        : width(widthUnits), height(heightUnits), OnClick(std::move(onClick)) {}

    float width = 1.0f;
    float height = 1.0f;
    bool Interactable = true;
    int SortingOrder = 0;  // the topmost button under the pointer takes the press
    // Enter presses the topmost main button on show, Escape or Back the topmost cancel button; one
    // button may be both.
    bool IsMain = false;
    bool IsCancel = false;
    // Off for areas that only catch presses, such as a full-screen shade.
    bool ShowsPressed = true;
    // Set on something that covers the screen (a full-screen advertisement): the keys reach no button
    // drawn under it.
    bool BlocksKeysBelow = false;
    std::function<void()> OnClick;

    bool Contains(Vector3 worldPoint) const;
    // Runs the click action, as a press and release over the button would.
    void Click();

    // The held look: on while a press that began on the button stays over it.
    void SetPressed(bool pressed);
    bool IsPressed() const { return isPressed; }

protected:
    void OnDisable() override { SetPressed(false); }

private:
    struct Shaded {
        Ref<Renderer> renderer;
        Color original;
    };

    bool isPressed = false;
    Vector3 releasedScale;
    std::vector<Shaded> shaded;
};

}  // namespace Engine::Render
