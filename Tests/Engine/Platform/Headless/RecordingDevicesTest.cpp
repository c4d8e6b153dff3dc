#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Engine/Haptics/HapticDevice.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"

namespace Engine::Platform::Headless {
namespace {

// 0.1 s of silence at 1 kHz.
Audio::ClipRef TenthOfASecond(const char* name) {
    // 100 samples at 1000 per second last 0.1 s.
    return Audio::MakeClip(name, std::vector<std::int16_t>(100), 1000);
}

TEST(RecordingDevicesTest, ThePlatformPlugsItsDevicesIntoTheWorldWhileItLives) {
    World world;
    {
        HeadlessPlatform platform(world);
        world.Devices().Haptics().Impact(Haptics::ImpactStrength::Medium);
        world.Devices().Links().Open("https://example.org/privacy");

        EXPECT_EQ(&world.Devices().Audio(), &platform.Audio());
        EXPECT_EQ(platform.Haptics().Impacts(), std::vector<Haptics::ImpactStrength>{Haptics::ImpactStrength::Medium});
        EXPECT_EQ(platform.Links().Opened(), std::vector<std::string>{"https://example.org/privacy"});
    }
    // Unplugged again: the world falls back to its silent devices instead of a dead platform's.
    world.Devices().Haptics().Impact(Haptics::ImpactStrength::Light);
    // The silent link device reports false, since nothing was opened.
    EXPECT_FALSE(world.Devices().Links().Open("https://example.org"));
}

TEST(RecordingDevicesTest, ASourcePlaysUntilItsClipHasRunOutInFrameTime) {
    World world;
    HeadlessPlatform platform(world);
    auto& source = world.CreateObject("Speaker").AddComponent<Audio::AudioSource>(TenthOfASecond("pop"));
    auto& other = world.CreateObject("Other").AddComponent<Audio::AudioSource>(TenthOfASecond("click"));

    source.Play();
    other.Play();
    other.Stop();
    // The list records starts, so the stopped source keeps its entry.
    ASSERT_EQ(platform.Audio().Played().size(), 2u);
    EXPECT_EQ(platform.Audio().Played()[0].source, static_cast<const void*>(&source));
    EXPECT_EQ(platform.Audio().Played()[1].clipName, "click");
    EXPECT_FALSE(other.IsPlaying());

    // 0.1 s is 6 frames of 1/60 s.
    platform.RunFrames(5);
    // Five frames are 0.083 s, still short of the clip's end.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(platform.Audio().PlayingClip(&source), source.Clip());
    platform.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    // A clip that has run out leaves the device as well as the source.
    EXPECT_EQ(platform.Audio().PlayingClip(&source), nullptr);
}

}  // namespace
}  // namespace Engine::Platform::Headless
