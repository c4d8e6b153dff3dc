#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Src::Framework::UI {

// A switch kept in the player's preferences: 1 is on, 0 off, and a missing key reads as DefaultOn.
// It shows the picture of its stored state each time it comes on screen, so two switches over one key
// (the menu's and the pause panel's) always agree, and a press flips the stored key, the picture and
// whatever the switch drives.
class PreferenceSwitch final : public Engine::Component {
public:
    // Scene settings.
    std::string Key;
    bool DefaultOn = true;
    Engine::Ref<Engine::SceneObject> OnPicture;
    Engine::Ref<Engine::SceneObject> OffPicture;
    // Told the stored state when the switch comes on screen and after every press.
    std::function<void(bool)> Apply;

    bool IsOn() const;
    // The button's action.
    void Toggle();

protected:
    void OnEnable() override;

private:
    void Show(bool isOn);
};

}  // namespace Src::Framework::UI
