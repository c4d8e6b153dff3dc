#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Src::Framework::Main {

// Gives the short haptic pulses of the game while the vibration switch is on. Unlike the audio
// manager it ends with its scene: the next scene makes its own on first use.
class VibrationManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "VibrationManager";
    static constexpr const char* PreferenceKey = "Vibration";

    static VibrationManager& Instance();

    void VibrateLight();
    void VibrateMedium();
    // These only store the player's choice; the running switch is set by the menu.
    void EnableVibration();
    void DisableVibration();

private:
    static inline Engine::Ref<VibrationManager> instance;
};

}  // namespace Src::Framework::Main
