#pragma once

#include <vector>

#include "Engine/Haptics/HapticDevice.h"

namespace Engine::Platform::Headless {

// Haptics for runs without a device: every impact is written down, oldest first.
class RecordingHaptics : public Haptics::HapticDevice {
public:
    void Impact(Haptics::ImpactStrength strength) override { impacts.push_back(strength); }

    const std::vector<Haptics::ImpactStrength>& Impacts() const { return impacts; }
    void Clear() { impacts.clear(); }

private:
    std::vector<Haptics::ImpactStrength> impacts;
};

}  // namespace Engine::Platform::Headless
