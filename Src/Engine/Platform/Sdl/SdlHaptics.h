#pragma once

#include "Engine/Haptics/HapticDevice.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace Engine::Platform::Sdl {

// Impacts as short rumbles: on a game controller that can rumble, else on any other haptic device SDL
// knows. Devices plugged in later are picked up at the next impact; with none there is no rumble.
// SDL's controller and haptic systems start with Open (or the first impact), not on construction:
// looking for devices takes milliseconds the first frame of the window should not wait for.
class SdlHaptics : public Haptics::HapticDevice {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Starts SDL's controller and haptic systems; only the first call does anything.
    void Open();
    bool IsOpen() const { return opened; }

    void Impact(Haptics::ImpactStrength strength) override;
    // Whether a device to rumble is there now.
    bool HasDevice();

private:
    void Refresh();
    void OpenController();
    void OpenHaptic();
    void CloseDevices();

    bool opened = false;
    bool controllersStarted = false;
    bool hapticsStarted = false;
    _SDL_GameController* controller = nullptr;
    _SDL_Haptic* haptic = nullptr;
    int seenJoysticks = -1;
    int seenHaptics = -1;
};

}  // namespace Engine::Platform::Sdl
