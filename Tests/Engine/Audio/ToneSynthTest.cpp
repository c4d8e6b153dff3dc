/*
 * Checks generated sound by measuring the samples themselves. Peak gives the loudness of a stretch
 * and RisingCrossings its number of cycles, so pitch, volume, envelope and timing can all be
 * tested without playing anything. Positions in the tests are seconds times Rate, which makes
 * every expected index a small whole number.
 */
#include "Engine/Audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Engine/Core/LogCapture.h"

namespace Engine::Audio {
namespace {

// At this rate 0.1 seconds are 800 samples and one cycle of 400 Hz is 20 samples.
constexpr int Rate = 8000;

// Looks at samples from "from" up to but not including "to"; the default end covers the whole
// clip, and an empty range gives 0.
int Peak(const AudioClip& clip, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t index = from; index < std::min(to, clip.samples.size()); ++index) {
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[index])));
    }
    return peak;
}

// Sign changes from below zero to zero or above: one per cycle of a plain wave.
int RisingCrossings(const AudioClip& clip, std::size_t from, std::size_t to) {
    // Starts one sample late because each step looks back at the one before. "to" is not clamped
    // as it is in Peak, so it must not exceed the clip's size.
    int crossings = 0;
    for (std::size_t index = from + 1; index < to; ++index) {
        if (clip.samples[index - 1] < 0 && clip.samples[index] >= 0) ++crossings;
    }
    return crossings;
}

TEST(ToneSynthTest, TonesLastTheirLengthAndPeakAtTheirVolume) {
    const ToneSynth synth(Rate);
    struct Case {
        Waveform waveform;
        float seconds;
        float volume;
    };
    const Case cases[] = {
        {Waveform::Sine, 0.5f, 0.5f},
        {Waveform::Square, 0.25f, 0.3f},
        {Waveform::Triangle, 1.0f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.waveform));
        ToneShape shape;
        shape.waveform = c.waveform;
        shape.startHz = 400.0f;
        shape.seconds = c.seconds;
        shape.volume = c.volume;
        const ClipRef clip = synth.Tone("tone", shape);
        EXPECT_EQ(clip->name, "tone");
        EXPECT_EQ(clip->sampleRate, Rate);
        // The sine case gives 0.5 * 8000 = 4000 samples, and 400 Hz over that half second gives
        // about 200 crossings.
        EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(c.seconds * Rate));
        EXPECT_NEAR(Peak(*clip), c.volume * 32767.0f, 0.02f * 32767.0f);
        EXPECT_NEAR(RisingCrossings(*clip, 0, clip->samples.size()), 400.0f * c.seconds, 2.0f);
    }
}

TEST(ToneSynthTest, TheEnvelopeFadesInAndOutWithoutAClick) {
    ToneShape shape;
    // A square wave has the same magnitude throughout its cycle, so the peak of a short window
    // reads the envelope directly.
    shape.waveform = Waveform::Square;
    shape.seconds = 0.5f;
    shape.volume = 1.0f;
    shape.attackSeconds = 0.05f;
    shape.decaySeconds = 0.1f;
    const ClipRef clip = ToneSynth(Rate).Tone("fade", shape);
    const std::size_t count = clip->samples.size();
    EXPECT_EQ(clip->samples.front(), 0);
    EXPECT_EQ(clip->samples.back(), 0);
    // Halfway up the attack the square wave stands at half height; a quarter from the end of the
    // decay (which falls as a square) at a sixteenth.
    EXPECT_NEAR(Peak(*clip, 195, 205), 16384, 500);
    // The decay covers the last 800 samples. With 200 of them left the level is (200 / 800)
    // squared, or 1/16, and 32767 / 16 is about 2048.
    EXPECT_NEAR(Peak(*clip, count - 205, count - 195), 2048, 200);
    // This window lies between the end of the attack at sample 400 and the start of the decay at
    // 3200, so the volume is full.
    EXPECT_EQ(Peak(*clip, 500, 3000), 32767);
}

TEST(ToneSynthTest, ASweepGlidesFromItsStartPitchToItsEndPitch) {
    ToneShape shape;
    shape.startHz = 200.0f;
    shape.endHz = 800.0f;
    shape.seconds = 1.0f;
    // Only the last 80 samples fade, which keeps most of the final tenth at full level for
    // counting.
    shape.decaySeconds = 0.01f;
    const ClipRef clip = ToneSynth(Rate).Tone("sweep", shape);
    // Over the first and last tenth of a second the pitch is near its ends.
    EXPECT_NEAR(RisingCrossings(*clip, 0, 800), 21, 3);
    // The pitch is still climbing here and averages below 800 Hz, so about 75 cycles are expected
    // instead of 80.
    EXPECT_NEAR(RisingCrossings(*clip, 7200, 8000), 75, 3);
}

TEST(ToneSynthTest, NoiseIsLoudAsAskedAndTheSameOnEveryRun) {
    const ToneSynth synth(Rate);
    const ClipRef burst = synth.Noise("burst", 0.2f, 0.6f);
    ASSERT_EQ(burst->samples.size(), 1600u);
    EXPECT_NEAR(Peak(*burst), 0.6f * 32767.0f, 0.05f * 32767.0f);
    // Equal arguments must give equal samples even on a second call to the same synth; the next
    // check shows that the name alone changes the noise.
    EXPECT_EQ(burst->samples, synth.Noise("burst", 0.2f, 0.6f)->samples);
    EXPECT_NE(burst->samples, synth.Noise("other", 0.2f, 0.6f)->samples);
    EXPECT_EQ(burst->samples.back(), 0);
}

TEST(ToneSynthTest, ASequencePlaysItsNotesAndGapsInOrder) {
    ToneShape low;
    low.startHz = 300.0f;
    low.seconds = 0.1f;
    ToneShape high = low;
    high.startHz = 600.0f;
    high.seconds = 0.2f;
    // The number beside each note is the silence after it: 0.05 seconds are 400 samples, so the
    // high note starts at 800 + 400 = 1200.
    const ClipRef tune = ToneSynth(Rate).Sequence("tune", {{low, 0.05f}, {high, 0.0f}});
    ASSERT_EQ(tune->samples.size(), 800u + 400u + 1600u);
    EXPECT_GT(Peak(*tune, 0, 800), 10000);
    EXPECT_EQ(Peak(*tune, 800, 1200), 0);
    // 600 Hz for 0.2 seconds makes 120 cycles.
    EXPECT_NEAR(RisingCrossings(*tune, 1200, 2800), 120, 3);
}

TEST(ToneSynthTest, LayersAddUpAndClipAtFullScale) {
    const ToneSynth synth(Rate);
    const ClipRef loud = MakeClip("loud", {30000, -30000, 100}, Rate);
    const ClipRef quiet = MakeClip("quiet", {10000, -10000, 100, 50, 7}, Rate);
    const ClipRef other = MakeClip("other", {5, 5}, 44100);
    LogCapture log;
    const ClipRef layered = synth.Layer("both", {loud, quiet, other, nullptr});
    // 30000 + 10000 is held at 32767 and its negative at -32767, not -32768. Past the end of the
    // shorter clip the longer one continues alone, and the null clip is passed over.
    EXPECT_EQ(layered->samples, (std::vector<std::int16_t>{32767, -32767, 200, 50, 7}));
    // The clip at another rate is left out, and said so.
    EXPECT_TRUE(log.Contains("'other'"));
}

}  // namespace
}  // namespace Engine::Audio
