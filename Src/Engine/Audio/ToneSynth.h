#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine::Audio {

enum class Waveform { Sine, Square, Triangle };

// One synthesised note: a waveform that may glide from one pitch to another, shaped by a linear fade
// in (attack) and a fade out at its end (decay) so it starts and stops without a click.
struct ToneShape {
    Waveform waveform = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 0.0f;  // 0 or less: the pitch stays at startHz
    float seconds = 0.2f;
    float volume = 0.5f;  // peak level, as a share of full scale
    float attackSeconds = 0.005f;
    float decaySeconds = 0.1f;
};

// A note of a sequence, and the silence after it.
struct SequenceNote {
    ToneShape tone;
    float gapSeconds = 0.0f;
};

// Makes the game's sound effects in code: tones, sweeps, noise bursts and short tunes, as mono 16-bit
// clips. The noise is seeded, so every run makes the same clips.
class ToneSynth {
public:
    explicit ToneSynth(int sampleRate = 44100) : rate(sampleRate > 0 ? sampleRate : 44100) {}

    int SampleRate() const { return rate; }

    ClipRef Tone(std::string name, const ToneShape& shape) const;
    // White noise, such as a pop or a burst, with the same kind of envelope as a tone.
    ClipRef Noise(std::string name, float seconds, float volume, float attackSeconds = 0.002f,
                  float decaySeconds = 0.05f) const;
    // The notes one after another, each followed by its gap.
    ClipRef Sequence(std::string name, const std::vector<SequenceNote>& notes) const;
    // The clips played together, from their starts; the sum is clipped at full scale. Clips at another
    // sample rate are skipped.
    ClipRef Layer(std::string name, const std::vector<ClipRef>& clips) const;

private:
    int SampleCount(float seconds) const;
    float Envelope(int index, int count, float attackSeconds, float decaySeconds) const;
    void AppendTone(std::vector<std::int16_t>& samples, const ToneShape& shape) const;

    int rate;
};

}  // namespace Engine::Audio
