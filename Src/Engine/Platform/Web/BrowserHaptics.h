#pragma once

#include "Engine/Haptics/HapticDevice.h"

namespace Engine::Platform::Web {

// Light and medium impacts as short pulses of the browser's vibration, where the device has one.
class BrowserHaptics : public Haptics::HapticDevice {
public:
    static constexpr int LightMilliseconds = 10;
    static constexpr int MediumMilliseconds = 25;

    void Impact(Haptics::ImpactStrength strength) override;
};

}  // namespace Engine::Platform::Web
