/*
 * Checks how the audio manager comes into being, survives scene loads and plays clips through the
 * audio source on its own object. The tests reach it through Instance(), which makes the object on
 * first use or takes a manager already in the world, then step the headless platform and read back
 * what its audio device recorded. BusSystem supplies the sound switch as static state, so the
 * fixture resets it around each test.
 */
#include "Framework/AudioSystem/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::AudioSystem {
namespace {

using Engine::Audio::AudioSource;
using Engine::Audio::ClipRef;
using Main::BusSystem;

// A silent clip of a given length; only its name and length matter here.
ClipRef MakeClip(const char* name, float seconds) {
    const int sampleRate = 1000;
    // The vector is filled with zeros, one sample per millisecond: 1.0 s at 1000 samples a second
    // gives 1000 samples.
    return Engine::Audio::MakeClip(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * sampleRate)),
                                   sampleRate);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }

    // The address serves as an identity to compare with the recorded source, not as something to
    // call.
    static const void* SourceOf(const AudioManager& manager) {
        return manager.Object().GetComponent<AudioSource>();
    }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    ClipRef shot = MakeClip("shot", 1.0f);
    ClipRef match = MakeClip("match", 1.0f);
};

TEST_F(AudioManagerTest, FirstUseMakesAnObjectWithTheSourceAddedBeforeTheManager) {
    AudioManager& manager = AudioManager::Instance();

    EXPECT_EQ(manager.Object().Name(), AudioManager::ObjectName);
    const auto& components = manager.Object().Components();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_NE(dynamic_cast<AudioSource*>(components[0].get()), nullptr);
    EXPECT_EQ(components[1].get(), &manager);
    EXPECT_EQ(&AudioManager::Instance(), &manager);
}

TEST_F(AudioManagerTest, KeepsTheSameObjectAcrossASceneLoad) {
    world.RegisterScene("Game", [](Engine::World& target) { target.CreateObject("Board"); });
    // A Ref can be asked after the load whether its object still exists; a plain reference would
    // give no way to tell.
    const Engine::Ref<AudioManager> before = AudioManager::Instance();

    world.LoadScene("Game");
    platform.RunFrames(1);

    ASSERT_TRUE(before);
    EXPECT_EQ(&AudioManager::Instance(), before.Get());
    // The board comes from the new scene, so finding it proves that the load took place.
    EXPECT_NE(world.FindObject("Board"), nullptr);
}

TEST_F(AudioManagerTest, AManagerPlacedInTheSceneIsUsedAndKeptAcrossASceneLoad) {
    Engine::SceneObject& placed = world.CreateObject("Sound");
    placed.AddComponent<AudioSource>();
    AudioManager& manager = placed.AddComponent<AudioManager>();
    world.RegisterScene("Menu", [](Engine::World&) {});

    EXPECT_EQ(&AudioManager::Instance(), &manager);
    // No object under the default name means Instance() did not make a second manager beside the
    // placed one.
    EXPECT_EQ(world.FindObject(AudioManager::ObjectName), nullptr);

    world.LoadScene("Menu");
    platform.RunFrames(1);
    EXPECT_EQ(world.FindObject("Sound"), &placed);
}

TEST_F(AudioManagerTest, PlaysTheClipThroughItsOwnSource) {
    AudioManager& manager = AudioManager::Instance();
    manager.PlayClip(shot);

    ASSERT_EQ(platform.Audio().Played().size(), 1u);
    EXPECT_EQ(platform.Audio().Played()[0].source, SourceOf(manager));
    EXPECT_EQ(platform.Audio().Played()[0].clipName, "shot");
    EXPECT_TRUE(manager.Object().GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioManagerTest, ASecondClipCutsOffTheFirst) {
    AudioManager& manager = AudioManager::Instance();
    manager.PlayClip(shot);
    platform.RunFrames(3);
    manager.PlayClip(match);

    ASSERT_EQ(platform.Audio().Played().size(), 2u);
    EXPECT_EQ(platform.Audio().Played()[1].clipName, "match");
    EXPECT_EQ(platform.Audio().PlayingClip(SourceOf(manager)), match);
    // The cut-off clip does not keep the voice busy: it ends with the second clip's own length.
    platform.RunSeconds(0.95f);
    // The second clip lasts 1.0 s: 0.95 s in it still plays, and at 0.95 + 0.1 = 1.05 s it has
    // ended.
    EXPECT_TRUE(manager.Object().GetComponent<AudioSource>()->IsPlaying());
    platform.RunSeconds(0.1f);
    EXPECT_FALSE(manager.Object().GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioManagerTest, WithSoundOffTheClipIsStillSetButNothingPlaysEvenAfterSoundComesBack) {
    AudioManager& manager = AudioManager::Instance();
    BusSystem::IsAudioOn = false;

    manager.PlayClip(match);
    const AudioSource& source = *manager.Object().GetComponent<AudioSource>();
    EXPECT_EQ(source.Clip(), match);
    EXPECT_TRUE(platform.Audio().Played().empty());

    BusSystem::IsAudioOn = true;
    // Ten more frames give a postponed start the chance to show itself.
    platform.RunFrames(10);
    EXPECT_TRUE(platform.Audio().Played().empty());
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace Src::Framework::AudioSystem
