#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Engine::Audio {

// Where audio sources send their sound. Each source is one voice: playing on it cuts what it played.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const void* source, const ClipRef& clip) = 0;
    virtual void Stop(const void* source) = 0;
    virtual bool IsPlaying(const void* source) const = 0;
};

// No sound at all: the game plays silently.
class SilentAudioOutput : public AudioOutput {
public:
    void Play(const void*, const ClipRef&) override {}
    void Stop(const void*) override {}
    bool IsPlaying(const void*) const override { return false; }
};

}  // namespace Engine::Audio
