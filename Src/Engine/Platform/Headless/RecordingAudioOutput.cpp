/*
 * Keeps a log of started clips and a table of running voices keyed by source, whose remaining time
 * shrinks only through Advance. Play fills both, while Stop and the queries touch the voices
 * alone.
 */
#include "Engine/Platform/Headless/RecordingAudioOutput.h"

#include <iterator>

namespace Engine::Platform::Headless {

void RecordingAudioOutput::Play(const void* source, const Audio::ClipRef& clip) {
    if (!clip) return;
    played.push_back({source, clip->name});
    // One voice per source: the new clip takes the place of the old one.
    voices[source] = Voice{clip, clip->LengthSeconds()};
}

void RecordingAudioOutput::Stop(const void* source) { voices.erase(source); }

bool RecordingAudioOutput::IsPlaying(const void* source) const {
    const auto voice = voices.find(source);
    return voice != voices.end() && voice->second.remainingSeconds > 0.0f;
}

void RecordingAudioOutput::Advance(float seconds) {
    for (auto voice = voices.begin(); voice != voices.end();) {
        voice->second.remainingSeconds -= seconds;
        // erase returns the next iterator, so the walk survives a removal. The small threshold
        // absorbs float rounding: a remainder of 0.0000005 seconds counts as finished.
        voice = voice->second.remainingSeconds > 1e-6f ? std::next(voice) : voices.erase(voice);
    }
}

Audio::ClipRef RecordingAudioOutput::PlayingClip(const void* source) const {
    const auto voice = voices.find(source);
    return voice != voices.end() && voice->second.remainingSeconds > 0.0f ? voice->second.clip : nullptr;
}

void RecordingAudioOutput::Clear() {
    played.clear();
    voices.clear();
}

}  // namespace Engine::Platform::Headless
