/*
 * Passes each call to the world's audio output, with this component's address naming the voice to
 * play or stop.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Core/World.h"

namespace Engine::Audio {

void AudioSource::Play() {
    if (clip) GetWorld().Devices().Audio().Play(this, clip);
}

void AudioSource::Stop() { GetWorld().Devices().Audio().Stop(this); }

bool AudioSource::IsPlaying() const { return GetWorld().Devices().Audio().IsPlaying(this); }

}  // namespace Engine::Audio
