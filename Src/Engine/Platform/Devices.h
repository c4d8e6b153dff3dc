#pragma once

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Haptics/HapticDevice.h"
#include "Engine/Platform/LinkOpener.h"

namespace Engine::Platform {

// The player's devices as the game sees them: sound, haptics and the browser. Until a platform plugs
// its own in, the game is silent, still and opens nothing.
class Devices {
public:
    Audio::AudioOutput& Audio() const { return audio ? *audio : silentAudio; }
    Haptics::HapticDevice& Haptics() const { return haptics ? *haptics : noHaptics; }
    LinkOpener& Links() const { return links ? *links : noLinks; }

    // The platform keeps ownership; pass nullptr to unplug.
    void SetAudio(Audio::AudioOutput* output) { audio = output; }
    void SetHaptics(Haptics::HapticDevice* device) { haptics = device; }
    void SetLinks(LinkOpener* opener) { links = opener; }

private:
    Audio::AudioOutput* audio = nullptr;
    Haptics::HapticDevice* haptics = nullptr;
    LinkOpener* links = nullptr;
    mutable Audio::SilentAudioOutput silentAudio;
    mutable Haptics::NoHaptics noHaptics;
    mutable NoLinks noLinks;
};

}  // namespace Engine::Platform
