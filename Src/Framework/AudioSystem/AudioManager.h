#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Src::Framework::AudioSystem {

// Plays the game's sound effects, one at a time, through the single audio source on its own object.
// It is made on first use and kept across scene loads, so a sound started just before a scene change
// is not cut off by it.
class AudioManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AudioManager";

    static AudioManager& Instance();

    // The clip always replaces the source's clip, but it is heard only while the sound switch is on.
    // A new clip cuts off the one still playing, since all effects share the one source.
    void PlayClip(const Engine::Audio::ClipRef& clip);

protected:
    void Awake() override;

private:
    Engine::Audio::AudioSource* Source();

    Engine::Ref<Engine::Audio::AudioSource> audioSource;
    static inline Engine::Ref<AudioManager> instance;
};

}  // namespace Src::Framework::AudioSystem
