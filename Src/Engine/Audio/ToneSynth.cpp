/*
 * Computes clips sample by sample: a wave or noise value is multiplied by volume and envelope,
 * then rounded to 16 bits. Tone and Sequence both build on AppendTone, which adds to the end of a
 * buffer, while Noise runs its own loop and Layer sums finished clips. No state outlives a call
 * except the sample rate, so equal arguments give equal samples.
 */
#include "Engine/Audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/Log.h"

namespace Engine::Audio {

namespace {

constexpr float FullScale = 32767.0f;

std::int16_t ToSample(float value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * FullScale));
}

// One cycle of the waveform, `phase` from 0 to 1.
float WaveAt(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
        // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        case Waveform::Triangle: return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    }
    return 0.0f;
}

// A glide sounds even when the pitch moves by the same ratio each moment, so sweeps are exponential.
double PitchAt(const ToneShape& shape, double progress) {
    if (shape.endHz <= 0.0f || shape.startHz <= 0.0f) return shape.startHz;
    // Halfway from 440 to 880 Hz this gives about 622 Hz, not 660.
    return shape.startHz * std::pow(static_cast<double>(shape.endHz) / shape.startHz, progress);
}

// Seeded from the clip's name, so two noise clips differ but each is the same on every run.
std::uint32_t NoiseSeed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    // A zero state would stay zero through the shifts in NextNoise, making every sample -1.
    return hash == 0 ? 1u : hash;
}

float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483647.5f - 1.0f;
}

}  // namespace

int ToneSynth::SampleCount(float seconds) const {
    return seconds > 0.0f ? static_cast<int>(std::lround(seconds * static_cast<float>(rate))) : 0;
}

float ToneSynth::Envelope(int index, int count, float attackSeconds, float decaySeconds) const {
    float attack = static_cast<float>(std::max(SampleCount(attackSeconds), 0));
    float decay = static_cast<float>(std::max(SampleCount(decaySeconds), 0));
    // A note shorter than its fades gets both shortened alike.
    const float fades = attack + decay;
    // Attack 300 and decay 100 in a note of 200 samples become 150 and 50; both use the sum taken
    // before either was scaled.
    if (fades > static_cast<float>(count)) {
        attack *= static_cast<float>(count) / fades;
        decay *= static_cast<float>(count) / fades;
    }
    float level = 1.0f;
    if (attack >= 1.0f && static_cast<float>(index) < attack) level = static_cast<float>(index) / attack;
    // The last sample has 0 left, so a decay of at least one sample ends in silence. The squared
    // share falls fast at first: halfway through, the level is 0.25.
    const float left = static_cast<float>(count - 1 - index);
    if (decay >= 1.0f && left < decay) {
        const float share = left / decay;
        level = std::min(level, share * share);
    }
    return level;
}

void ToneSynth::AppendTone(std::vector<std::int16_t>& samples, const ToneShape& shape) const {
    const int count = SampleCount(shape.seconds);
    double phase = 0.0;
    for (int index = 0; index < count; ++index) {
        // Dividing by count - 1 makes the last sample reach progress 1; a single sample would
        // divide by zero.
        const double progress = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
        const float level = shape.volume * Envelope(index, count, shape.attackSeconds, shape.decaySeconds);
        samples.push_back(ToSample(WaveAt(shape.waveform, phase) * level));
        // Phase is summed step by step, so a changing pitch alters the speed of the wave without a
        // jump in it.
        phase += PitchAt(shape, progress) / rate;
        // Keeps phase in the 0 to 1 range that WaveAt expects.
        phase -= std::floor(phase);
    }
}

ClipRef ToneSynth::Tone(std::string name, const ToneShape& shape) const {
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(SampleCount(shape.seconds)));
    AppendTone(samples, shape);
    return MakeClip(std::move(name), std::move(samples), rate);
}

ClipRef ToneSynth::Noise(std::string name, float seconds, float volume, float attackSeconds,
                         float decaySeconds) const {
    const int count = SampleCount(seconds);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(count));
    std::uint32_t state = NoiseSeed(name);
    for (int index = 0; index < count; ++index) {
        samples.push_back(ToSample(NextNoise(state) * volume * Envelope(index, count, attackSeconds, decaySeconds)));
    }
    return MakeClip(std::move(name), std::move(samples), rate);
}

ClipRef ToneSynth::Sequence(std::string name, const std::vector<SequenceNote>& notes) const {
    std::vector<std::int16_t> samples;
    for (const SequenceNote& note : notes) {
        AppendTone(samples, note.tone);
        samples.insert(samples.end(), static_cast<std::size_t>(SampleCount(note.gapSeconds)), 0);
    }
    return MakeClip(std::move(name), std::move(samples), rate);
}

ClipRef ToneSynth::Layer(std::string name, const std::vector<ClipRef>& clips) const {
    // Wide sums let clipping wait until all clips are added: 30000 + 30000 - 30000 stays 30000,
    // where clipping after each step would give 2767.
    std::vector<int> sums;
    for (const ClipRef& clip : clips) {
        if (!clip) continue;
        if (clip->sampleRate != rate) {
            Log::Warning("Clip '" + clip->name + "' is left out of '" + name + "': its sample rate differs");
            continue;
        }
        // Grows to the longest clip; shorter ones add nothing past their end.
        if (sums.size() < clip->samples.size()) sums.resize(clip->samples.size(), 0);
        for (std::size_t index = 0; index < clip->samples.size(); ++index) sums[index] += clip->samples[index];
    }
    std::vector<std::int16_t> samples;
    samples.reserve(sums.size());
    for (const int sum : sums) samples.push_back(static_cast<std::int16_t>(std::clamp(sum, -32767, 32767)));
    return MakeClip(std::move(name), std::move(samples), rate);
}

}  // namespace Engine::Audio
