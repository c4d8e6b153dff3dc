/*
 * Synthesises the effects from tones and noise in the constructor, which runs once, on the first
 * call of Get. Layer combines the parts of one sound, Sequence strings notes together, and Note
 * fills in the tone settings that the melodic effects share.
 */
#include "Scenes/SoundBank.h"

#include "Engine/Audio/ToneSynth.h"

namespace Scenes {

namespace {

using Engine::Audio::SequenceNote;
using Engine::Audio::ToneShape;
using Engine::Audio::Waveform;

// The last value follows the note's length: 0.22 seconds gives 0.132, so a short note and a long
// one keep the same proportions.
ToneShape Note(float hz, float seconds, float volume, Waveform waveform = Waveform::Triangle) {
    return ToneShape{waveform, hz, 0.0f, seconds, volume, 0.004f, seconds * 0.6f};
}

}  // namespace

// The first caller pays for making all the clips; later calls return the same bank.
const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    const Engine::Audio::ToneSynth synth;
    // A quick upward whoosh as the number leaves.
    Shot = synth.Layer("shot", {synth.Tone("shot-sweep", {Waveform::Sine, 300.0f, 900.0f, 0.12f, 0.35f, 0.003f, 0.08f}),
                                synth.Noise("shot-air", 0.07f, 0.08f, 0.002f, 0.05f)});
    // A soft pluck: a fifth that sounds like a reward without being loud.
    Match = synth.Layer("match", {synth.Tone("match-low", Note(523.25f, 0.22f, 0.3f)),
                                  synth.Tone("match-high", Note(783.99f, 0.22f, 0.2f, Waveform::Sine))});
    // Its second note, 1568 Hz, is an octave above the 783.99 Hz voice of Match, so the two sounds
    // agree.
    MatchSparkle = synth.Sequence("match-sparkle", {{Note(1318.5f, 0.05f, 0.12f, Waveform::Sine), 0.0f},
                                                    {Note(1568.0f, 0.08f, 0.1f, Waveform::Sine), 0.0f}});
    BonusTick = synth.Tone("bonus-tick", {Waveform::Square, 1046.5f, 1174.7f, 0.05f, 0.12f, 0.002f, 0.035f});
    // A rising major chord that ends an octave above its start, 523.25 to 1046.5 Hz, on the
    // longest note.
    Win = synth.Sequence("win", {{Note(523.25f, 0.12f, 0.3f), 0.01f},
                                 {Note(659.25f, 0.12f, 0.3f), 0.01f},
                                 {Note(783.99f, 0.12f, 0.3f), 0.01f},
                                 {Note(1046.5f, 0.35f, 0.32f), 0.0f}});
    Lose = synth.Sequence("lose", {{Note(392.0f, 0.18f, 0.28f), 0.02f},
                                   {Note(349.23f, 0.18f, 0.26f), 0.02f},
                                   {Note(261.63f, 0.45f, 0.26f, Waveform::Sine), 0.0f}});
    Praise = synth.Sequence("praise", {{Note(880.0f, 0.07f, 0.2f, Waveform::Sine), 0.0f},
                                       {Note(1108.7f, 0.07f, 0.2f, Waveform::Sine), 0.0f},
                                       {Note(1318.5f, 0.2f, 0.22f, Waveform::Sine), 0.0f}});
}

}  // namespace Scenes
