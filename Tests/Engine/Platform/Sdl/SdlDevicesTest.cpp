/*
 * Runs the SDL sound output and haptics without needing real hardware. Environment variables pick
 * SDL's driver before an output opens: the dummy driver for voice bookkeeping, the disk driver to
 * capture the mixed samples, and an unknown name to force the silent path. Sources are told apart
 * by address alone, so plain ints stand in for them. Tests that need a driver skip themselves when
 * it cannot be opened, and every wait on playback has a deadline.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Audio/ToneSynth.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Haptics/HapticDevice.h"
#include "Engine/Platform/Sdl/SdlAudioOutput.h"
#include "Engine/Platform/Sdl/SdlHaptics.h"
#include "Engine/Platform/Sdl/ScopedEnvironment.h"

namespace Engine::Platform::Sdl {
namespace {

Audio::ClipRef ToneOf(float seconds) {
    Audio::ToneShape shape;
    shape.seconds = seconds;
    return Audio::ToneSynth(22050).Tone("tone", shape);
}

// The dummy driver plays into nothing, in real time, on any machine.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip during set-up also keeps the test body from running, so the bodies can rely on an
        // open device.
        if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }

    // Must stay declared before the output: members are built in order, so the variable is set
    // when the output opens its device, and is put back only after the output has been destroyed.
    Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    SdlAudioOutput audio;
    // Only the addresses matter, as keys for the voices; the values are never looked at.
    int sources[12] = {};
};

TEST_F(SdlAudioOutputTest, EachSourceIsAVoiceOfItsOwn) {
    const Audio::ClipRef longTone = ToneOf(3.0f);
    audio.Play(&sources[0], longTone);
    audio.Play(&sources[1], longTone);
    EXPECT_TRUE(audio.IsPlaying(&sources[0]));
    EXPECT_TRUE(audio.IsPlaying(&sources[1]));
    EXPECT_FALSE(audio.IsPlaying(&sources[2]));
    EXPECT_EQ(audio.VoicesPlaying(), 2);

    // Playing again on a source replaces its sound instead of adding to it.
    audio.Play(&sources[0], ToneOf(2.0f));
    EXPECT_EQ(audio.VoicesPlaying(), 2);

    audio.Stop(&sources[0]);
    EXPECT_FALSE(audio.IsPlaying(&sources[0]));
    EXPECT_TRUE(audio.IsPlaying(&sources[1]));
    EXPECT_EQ(audio.VoicesPlaying(), 1);
}

TEST_F(SdlAudioOutputTest, MoreSourcesThanChannelsGetChannelsAdded) {
    const Audio::ClipRef longTone = ToneOf(3.0f);
    for (int& source : sources) audio.Play(&source, longTone);
    // All twelve sound at once, so no source loses its voice to a later one.
    EXPECT_EQ(audio.VoicesPlaying(), 12);
    for (const int& source : sources) EXPECT_TRUE(audio.IsPlaying(&source));
}

TEST_F(SdlAudioOutputTest, AClipStopsPlayingWhenItHasRunOut) {
    audio.Play(&sources[0], ToneOf(0.05f));
    EXPECT_TRUE(audio.IsPlaying(&sources[0]));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Playback runs in real time on its own, so the test polls. The deadline lets a voice that
    // never ends fail the check below instead of hanging the run.
    while (audio.IsPlaying(&sources[0]) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio.IsPlaying(&sources[0]));
}

TEST_F(SdlAudioOutputTest, AnEmptyClipOnlyStopsTheSource) {
    audio.Play(&sources[0], ToneOf(3.0f));
    // An empty clip still replaces what the source was playing, which leaves it silent. A null
    // clip on an idle source is accepted too and starts no voice.
    audio.Play(&sources[0], Audio::MakeClip("nothing", {}));
    EXPECT_FALSE(audio.IsPlaying(&sources[0]));
    audio.Play(&sources[1], nullptr);
    EXPECT_EQ(audio.VoicesPlaying(), 0);
}

TEST(SdlAudioOutputLaterTest, AnOutputOpenedLaterIsSilentUntilItOpensAndOpensOnce) {
    Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    LogCapture log;
    SdlAudioOutput audio(SdlAudioOutput::Opening::Later);
    int source = 0;
    // Playing before the device is open is a quiet no-op: the sound is dropped and nothing is
    // logged, since a closed output is expected here and is no failure.
    audio.Play(&source, ToneOf(3.0f));
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(audio.IsPlaying(&source));
    EXPECT_TRUE(log.Lines().empty());

    audio.Open();
    if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    audio.Open();
    audio.Play(&source, ToneOf(3.0f));
    EXPECT_TRUE(audio.IsPlaying(&source));
    EXPECT_EQ(audio.VoicesPlaying(), 1);
}

// What SDL's disk driver wrote while `play` ran: the device's samples (signed 16-bit, two channels).
template <class Play>
std::vector<std::int16_t> RecordedWhile(const std::filesystem::path& file, Play play) {
    {
        // The inner block ends the output before the file is read, so the driver has finished with
        // it, and then restores both variables so the next recording can name its own file.
        Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "disk"};
        Testing::ScopedEnvironment output{"SDL_DISKAUDIOFILE", file.c_str()};
        SdlAudioOutput audio;
        if (!audio.HasDevice()) return {};
        play(audio);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits for the voices to run out, so the recording holds the whole sound; ten seconds is
        // the upper bound.
        while (audio.VoicesPlaying() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whole samples only: an odd last byte is dropped by the division. The bytes are copied into
    // the vector instead of being read through a cast pointer, which keeps the samples aligned.
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t), reinterpret_cast<char*>(samples.data()));
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Worked out as int, because the magnitude of -32768 is 32768, which does not fit in 16 bits.
    for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST(SdlAudioOutputMixTest, TheDeviceHearsEachSoundAndTheSoundsOfTwoSourcesAddUp) {
    // The process id keeps test runs going on at the same time out of each other's recordings.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tenshot-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Audio::ClipRef tone = ToneOf(0.1f);
    int first = 0;
    int second = 0;
    const auto alone = RecordedWhile(folder / "alone.raw", [&](SdlAudioOutput& audio) { audio.Play(&first, tone); });
    const auto together = RecordedWhile(folder / "together.raw", [&](SdlAudioOutput& audio) {
        audio.Play(&first, tone);
        audio.Play(&second, tone);
    });
    // The samples are in memory by now, and removing the folder before the skip below means no
    // path leaves it behind.
    std::filesystem::remove_all(folder);
    if (alone.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";

    // The bound is 1.9 times this peak, a little under double to allow for rounding, and capped at
    // the largest sample. A peak of 10000 asks for 19000, while 20000 would ask for 38000 and is
    // held to 32767.
    const int one = Peak(alone);
    EXPECT_GT(one, 1000) << "the tone did not reach the device";
    // The same tone started together on two sources is twice as loud (or as loud as the samples go).
    EXPECT_GE(Peak(together), std::min(32767, one * 19 / 10));
}

TEST(SdlAudioOutputSilentTest, WithoutAnAudioDeviceTheGamePlaysSilently) {
    // No driver has this name, so opening fails on every machine, with or without a sound card.
    Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "no-such-driver"};
    LogCapture log;
    SdlAudioOutput audio;
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains("No sound"));
    // The missing device is reported once, when the output is built; the calls below must then be
    // harmless.
    EXPECT_EQ(log.Lines().size(), 1u);
    int source = 0;
    EXPECT_NO_THROW(audio.Play(&source, ToneOf(1.0f)));
    EXPECT_FALSE(audio.IsPlaying(&source));
    EXPECT_NO_THROW(audio.Stop(&source));
    EXPECT_EQ(audio.VoicesPlaying(), 0);
}

TEST(SdlHapticsTest, ImpactsWithoutARumbleDeviceDoNoHarm) {
    SdlHaptics haptics;
    EXPECT_FALSE(haptics.IsOpen()) << "SDL's controller systems start with the first impact";
    EXPECT_NO_THROW(haptics.Impact(Haptics::ImpactStrength::Light));
    // Being open means the first impact has started the systems, not that something can rumble, so
    // this holds on a machine without a controller. The second impact then takes the path where
    // they are already running.
    EXPECT_TRUE(haptics.IsOpen());
    EXPECT_NO_THROW(haptics.Impact(Haptics::ImpactStrength::Medium));
}

}  // namespace
}  // namespace Engine::Platform::Sdl
