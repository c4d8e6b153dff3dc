/*
 * Checks that a pooled explosion plays at the requested place, keeps its slot while the burst
 * lasts and then frees it. The ParticleSystem plays the burst and AutoDestroyParticles switches
 * the object off, so together they decide when a slot is free. The tests look at the slots and not
 * at what GetObject returns.
 */
#include "Framework/GameBoard/Pools/ExplosionPool.h"

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"
#include "Framework/Main/AutoDestroyParticles.h"
#include "PoolScene.h"

namespace Src::Framework::GameBoard::Pools {
namespace {

// A 0.5 s burst: 30 frames of 1/60 s.
Engine::SceneObject& ExplosionTemplate(Engine::World& world) {
    Engine::SceneObject& explosion = world.CreateObject("Explosion");
    Engine::Render::ParticleSystem::Settings burst;
    burst.lifetime = 0.5f;
    explosion.AddComponent<Engine::Render::ParticleSystem>(burst);
    explosion.AddComponent<Main::AutoDestroyParticles>();
    return explosion;
}

class ExplosionPoolTest : public Testing::PoolScene<ExplosionPool, ExplosionTemplate> {};

TEST_F(ExplosionPoolTest, AnExplosionBurstsWhereAskedAndFreesItsSlotWhenTheBurstEnds) {
    pool.GetObject({2.0f, -1.0f, 0.0f});
    // The reference can be kept for the whole test, because a finished explosion is switched off
    // and not destroyed.
    Engine::SceneObject& explosion = *pool.Slot(0);
    ASSERT_TRUE(explosion.ActiveSelf());
    EXPECT_EQ(explosion.Position(), (Engine::Vector3{2.0f, -1.0f, 0.0f}));
    const auto& particles = *explosion.GetComponent<Engine::Render::ParticleSystem>();
    ASSERT_TRUE(particles.IsPlaying());
    // The particle is checked as well as the object, since a burst started before the move could
    // leave its particles behind.
    EXPECT_EQ(particles.Particles().front().position, (Engine::Vector3{2.0f, -1.0f, 0.0f}));

    platform.RunFrames(29);
    EXPECT_TRUE(explosion.ActiveSelf());
    platform.RunFrames(1);
    EXPECT_FALSE(explosion.ActiveSelf());

    pool.GetObject({});
    EXPECT_TRUE(explosion.ActiveSelf());
}

TEST_F(ExplosionPoolTest, WithEverySlotBusyTheTileGoesWithoutAnExplosion) {
    for (std::size_t request = 0; request < ExplosionPool::Slots; ++request) pool.GetObject({});
    platform.RunFrames(10);
    // The other requests all used the origin, so a busy slot taken by this one would stand out at
    // (9, 9, 0).
    pool.GetObject({9.0f, 9.0f, 0.0f});

    // No burst was moved or restarted: all of them still end on their own 30th frame.
    for (std::size_t index = 0; index < pool.SlotCount(); ++index) {
        EXPECT_EQ(pool.Slot(index)->Position(), Engine::Vector3{}) << "slot " << index;
    }
    // 10 frames before the extra request and 20 after it make 30; a burst restarted by that
    // request would still be running here.
    platform.RunFrames(20);
    for (std::size_t index = 0; index < pool.SlotCount(); ++index) {
        EXPECT_FALSE(pool.Slot(index)->ActiveSelf()) << "slot " << index;
    }
    EXPECT_EQ(pool.Object().Children().size(), ExplosionPool::Slots);
}

TEST_F(ExplosionPoolTest, AnExplosionWithoutParticlesSwitchesOffOnItsFirstFrame) {
    auto& bare = world.CreateObject("Bare");
    // With no ParticleSystem beside it there is no burst to wait for, so the component must switch
    // the object off at once.
    bare.AddComponent<Main::AutoDestroyParticles>();
    platform.RunFrames(1);
    EXPECT_FALSE(bare.ActiveSelf());
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Pools
