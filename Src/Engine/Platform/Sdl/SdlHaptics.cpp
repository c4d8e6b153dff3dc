/*
 * Plays an impact as one rumble on whichever single device is held open. Impact and HasDevice both
 * go through Refresh first, which starts SDL's subsystems on the first call and keeps at most one
 * of the two handles set: a haptic device is looked for only when no controller was taken. The
 * counts from the last scan decide whether the next call scans again.
 */
#include "Engine/Platform/Sdl/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "Engine/Core/Log.h"

namespace Engine::Platform::Sdl {

namespace {

struct Pulse {
    Uint16 motor;     // controller motor strength, 0 to 0xFFFF
    float strength;   // the same for other haptic devices, 0 to 1
    Uint32 milliseconds;
};

// A light tap is short and soft; a medium one twice as long and a good deal stronger.
Pulse PulseFor(Haptics::ImpactStrength strength) {
    // The two scales agree: 0x3000 of 0xFFFF is about 0.19, and 0x7000 about 0.44.
    if (strength == Haptics::ImpactStrength::Light) return {0x3000, 0.19f, 30};
    return {0x7000, 0.44f, 60};
}

}  // namespace

SdlHaptics::SdlHaptics() = default;

void SdlHaptics::Open() {
    if (opened) return;
    // Set before either start, so a failed one is logged once and not tried again.
    opened = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllersStarted = true;
    } else {
        Log::Info(std::string("No controller rumble: SDL game controllers could not start (") + SDL_GetError() + ")");
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        hapticsStarted = true;
    } else {
        Log::Info(std::string("No haptic rumble: the SDL haptic system could not start (") + SDL_GetError() + ")");
    }
}

SdlHaptics::~SdlHaptics() {
    // Handles are closed while the subsystems they came from still run.
    CloseDevices();
    if (hapticsStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Impact(Haptics::ImpactStrength strength) {
    Refresh();
    const Pulse pulse = PulseFor(strength);
    if (controller != nullptr && SDL_GameControllerRumble(controller, pulse.motor, pulse.motor, pulse.milliseconds) == 0) {
        return;
    }
    if (haptic != nullptr && SDL_HapticRumblePlay(haptic, pulse.strength, pulse.milliseconds) < 0) {
        Log::Warning(std::string("The haptic device would not rumble: ") + SDL_GetError());
        // With the handle gone, Refresh looks for another only when a device count changes, so
        // until then impacts pass silently and the warning is not repeated.
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
}

bool SdlHaptics::HasDevice() {
    Refresh();
    return controller != nullptr || haptic != nullptr;
}

void SdlHaptics::Refresh() {
    Open();
    // Devices are looked for again only when the count changes, or when the open one is unplugged.
    if (controller != nullptr && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
        // Forces a scan even when the count looks the same: one controller swapped for another
        // leaves it at 1, which still differs from -1.
        seenJoysticks = -1;
    }
    // A subsystem that did not start counts as 0, so the loop over its devices does not run.
    const int joysticks = controllersStarted ? SDL_NumJoysticks() : 0;
    const int haptics = hapticsStarted ? SDL_NumHaptics() : 0;
    if (joysticks == seenJoysticks && haptics == seenHaptics) return;
    seenJoysticks = joysticks;
    seenHaptics = haptics;
    CloseDevices();
    OpenController();
    if (controller == nullptr) OpenHaptic();
}

void SdlHaptics::OpenController() {
    for (int index = 0; index < seenJoysticks; ++index) {
        if (!SDL_IsGameController(index)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) continue;
        if (SDL_GameControllerHasRumble(candidate)) {
            controller = candidate;
            return;
        }
        SDL_GameControllerClose(candidate);
    }
}

void SdlHaptics::OpenHaptic() {
    for (int index = 0; index < seenHaptics; ++index) {
        SDL_Haptic* candidate = SDL_HapticOpen(index);
        if (candidate == nullptr) continue;
        // SDL_HapticRumblePlay works only after SDL_HapticRumbleInit has succeeded on the device.
        if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
            haptic = candidate;
            return;
        }
        SDL_HapticClose(candidate);
    }
}

void SdlHaptics::CloseDevices() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    if (haptic != nullptr) SDL_HapticClose(haptic);
    controller = nullptr;
    haptic = nullptr;
}

}  // namespace Engine::Platform::Sdl
