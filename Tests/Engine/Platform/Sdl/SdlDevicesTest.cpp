#include <gtest/gtest.h>

#include <chrono>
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
        if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }

    Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
    SdlAudioOutput audio;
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
    EXPECT_EQ(audio.VoicesPlaying(), 12);
    for (const int& source : sources) EXPECT_TRUE(audio.IsPlaying(&source));
}

TEST_F(SdlAudioOutputTest, AClipStopsPlayingWhenItHasRunOut) {
    audio.Play(&sources[0], ToneOf(0.05f));
    EXPECT_TRUE(audio.IsPlaying(&sources[0]));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio.IsPlaying(&sources[0]) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio.IsPlaying(&sources[0]));
}

TEST_F(SdlAudioOutputTest, AnEmptyClipOnlyStopsTheSource) {
    audio.Play(&sources[0], ToneOf(3.0f));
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

TEST(SdlAudioOutputSilentTest, WithoutAnAudioDeviceTheGamePlaysSilently) {
    Testing::ScopedEnvironment driver{"SDL_AUDIODRIVER", "no-such-driver"};
    LogCapture log;
    SdlAudioOutput audio;
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains("No sound"));
    EXPECT_EQ(log.Lines().size(), 1u);
    int source = 0;
    EXPECT_NO_THROW(audio.Play(&source, ToneOf(1.0f)));
    EXPECT_FALSE(audio.IsPlaying(&source));
    EXPECT_NO_THROW(audio.Stop(&source));
    EXPECT_EQ(audio.VoicesPlaying(), 0);
}

TEST(SdlHapticsTest, ImpactsWithoutARumbleDeviceDoNoHarm) {
    SdlHaptics haptics;
    EXPECT_NO_THROW(haptics.Impact(Haptics::ImpactStrength::Light));
    EXPECT_NO_THROW(haptics.Impact(Haptics::ImpactStrength::Medium));
}

}  // namespace
}  // namespace Engine::Platform::Sdl
