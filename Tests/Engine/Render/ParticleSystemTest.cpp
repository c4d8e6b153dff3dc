/*
 * Drives particle bursts through a headless platform one frame at a time and checks when they
 * start, how far the particles fly, how they fade and what ends them. The fixture's world owns the
 * object, the platform advances that world, and switching the object on or off, or calling Play
 * and Stop, controls the burst. The component is added to an inactive object, so that switching
 * the object on is a separate step the tests can watch.
 */
#include "Engine/Render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "Engine/Core/Vector3.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"

namespace Engine::Render {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A burst of 0.5 s: 30 frames of 1/60 s.
    static ParticleSystem::Settings Burst() {
        ParticleSystem::Settings settings;
        settings.count = 8;
        settings.lifetime = 0.5f;
        settings.minSpeed = 2.0f;
        settings.maxSpeed = 4.0f;
        settings.color = Color{1.0f, 0.5f, 0.0f, 1.0f};
        return settings;
    }

    // The object is switched off before the component is added, so adding it starts nothing, and
    // is moved first so that a burst begins at (1, 2, 0).
    ParticleSystem& MakeInactive(const ParticleSystem::Settings& settings) {
        SceneObject& object = world.CreateObject("Explosion");
        object.SetActive(false);
        object.SetPosition({1.0f, 2.0f, 0.0f});
        return object.AddComponent<ParticleSystem>(settings);
    }

    World world;
    // Declared after world, which it is built from: members are initialised in order of
    // declaration.
    Platform::Headless::HeadlessPlatform platform{world};
};

TEST_F(ParticleSystemTest, BurstStartsWhenTheObjectIsSwitchedOnAndEndsAfterItsLifetime) {
    ParticleSystem& particles = MakeInactive(Burst());
    EXPECT_FALSE(particles.IsPlaying());

    particles.Object().SetActive(true);
    ASSERT_TRUE(particles.IsPlaying());
    ASSERT_EQ(particles.Particles().size(), 8u);
    for (const auto& particle : particles.Particles()) EXPECT_EQ(particle.position, (Vector3{1.0f, 2.0f, 0.0f}));

    platform.RunFrames(29);
    ASSERT_TRUE(particles.IsPlaying());
    const float seconds = 29.0f / 60.0f;
    for (const auto& particle : particles.Particles()) {
        const float travelled = Vector3::Distance(particle.position, {1.0f, 2.0f, 0.0f});
        // At 29/60 s the speeds of 2 to 4 give distances between about 0.967 and 1.933; the margin
        // absorbs rounding summed over the frames.
        EXPECT_GE(travelled, 2.0f * seconds - 1e-4f);
        EXPECT_LE(travelled, 4.0f * seconds + 1e-4f);
        // A linear fade would leave 1 - 29/30, about 0.03. Only alpha may fade, so green keeps its
        // exact value.
        EXPECT_LT(particle.color.a, 0.1f);
        EXPECT_EQ(particle.color.g, 0.5f);
    }

    platform.RunFrames(1);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.Particles().empty());
}

TEST_F(ParticleSystemTest, SwitchingTheObjectOffEndsTheBurstAndOnAgainStartsAFreshOne) {
    ParticleSystem& particles = MakeInactive(Burst());
    particles.Object().SetActive(true);
    platform.RunFrames(20);

    particles.Object().SetActive(false);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.Particles().empty());

    particles.Object().SetActive(true);
    // 20 + 29 frames exceed the 30 of one lifetime, so it can still be playing only if its time
    // began again at zero.
    platform.RunFrames(29);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(ParticleSystemTest, WithoutPlayOnEnableItWaitsForPlayAndStopEndsIt) {
    ParticleSystem::Settings settings = Burst();
    settings.playOnEnable = false;
    ParticleSystem& particles = MakeInactive(settings);

    particles.Object().SetActive(true);
    EXPECT_FALSE(particles.IsPlaying());

    particles.Play();
    EXPECT_EQ(particles.Particles().size(), 8u);
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.Particles().empty());
}

}  // namespace
}  // namespace Engine::Render
