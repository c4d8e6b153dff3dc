#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine::Platform::Headless {

// Sound for runs without speakers: every clip started is written down, and a source counts as
// playing until its clip's length has run out in frame time (or it is stopped or cut off).
class RecordingAudioOutput : public Audio::AudioOutput {
public:
    struct PlayedClip {
        const void* source = nullptr;
        std::string clipName;
    };

    void Play(const void* source, const Audio::ClipRef& clip) override;
    void Stop(const void* source) override;
    bool IsPlaying(const void* source) const override;

    // Lets the voices run on by one frame; the platform calls it after every frame.
    void Advance(float seconds);

    // Every clip started, oldest first.
    const std::vector<PlayedClip>& Played() const { return played; }
    // The clip a source is playing now, or nullptr.
    Audio::ClipRef PlayingClip(const void* source) const;
    void Clear();

private:
    struct Voice {
        Audio::ClipRef clip;
        float remainingSeconds = 0.0f;
    };

    std::vector<PlayedClip> played;
    std::map<const void*, Voice> voices;
};

}  // namespace Engine::Platform::Headless
