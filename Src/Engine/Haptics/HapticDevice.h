#pragma once

namespace Engine::Haptics {

enum class ImpactStrength { Light, Medium };

// A short haptic pulse. Devices without haptics do nothing.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void Impact(ImpactStrength strength) = 0;
};

class NoHaptics : public HapticDevice {
public:
    void Impact(ImpactStrength) override {}
};

}  // namespace Engine::Haptics
