/*
 * Checks that points are credited when a particle reaches its target, and that the particle keeps
 * its slot for a while after that. Shoot takes a copy from the pool, aims it at scoreLabel and
 * launches it; the arrival raises AddPointsEvent, and OnAddPoints records the amount in credited.
 * The tests step the platform and compare credited with the particle's state at chosen frames.
 */
#include "Framework/GameBoard/Pools/PointParticlePool.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/Pools/PointParticle.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::Pools {
namespace {

Engine::SceneObject& ParticleTemplate(Engine::World& world) {
    Engine::SceneObject& particle = world.CreateObject("PointParticle");
    // The frame counts in the tests rest on this flight time, so change them together.
    particle.AddComponent<PointParticle>().duration = 0.6f;
    return particle;
}

class PointParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::BusSystem::ResetForTests();
        Main::BusSystem::AddPointsEvent.Add(this, &PointParticlePoolTest::OnAddPoints);
        // WarmUp makes its copies from Template, so this must be set first; without it the slots
        // stay empty.
        pool.Template = ParticleTemplate;
        pool.WarmUp();
    }
    void TearDown() override { Main::BusSystem::ResetForTests(); }

    void OnAddPoints(int points) { credited.push_back(points); }

    PointParticle& Shoot(Engine::Vector3 from, int points) {
        Engine::SceneObject* object = pool.GetObject(from);
        EXPECT_NE(object, nullptr);
        auto& particle = *object->GetComponent<PointParticle>();
        particle.TargetPosition = scoreLabel;
        particle.Shoot(points);
        return particle;
    }

    const Engine::Vector3 scoreLabel{0.0f, 6.0f, 0.0f};
    std::vector<int> credited;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    // Declared after world because its initialiser creates the pool's object there.
    PointParticlePool& pool = world.CreateObject("PointParticlePool").AddComponent<PointParticlePool>();
};

TEST_F(PointParticlePoolTest, PointsAreCreditedWhenTheParticleArrivesNotWhenItIsHandedOut) {
    PointParticle& particle = Shoot({-2.0f, -3.0f, 0.0f}, 40);
    EXPECT_TRUE(credited.empty());

    // 0.6 s is 36 frames; the frame the flight ends on may be the 36th or, by rounding, the 37th.
    platform.RunFrames(35);
    EXPECT_TRUE(credited.empty());
    EXPECT_NE(particle.Object().Position(), scoreLabel);
    // 35 and 2 make 37 frames, which covers both possible arrival frames.
    platform.RunFrames(2);
    EXPECT_EQ(credited, std::vector<int>{40});
    EXPECT_EQ(particle.Object().Position(), scoreLabel);
}

TEST_F(PointParticlePoolTest, AParticleStaysBusyForAnotherThirdOfASecondAfterArriving) {
    PointParticle& particle = Shoot({}, 5);
    // Waiting for the credit pins down the arrival frame itself, so the rounding between 36 and 37
    // cannot shift the count that follows.
    ASSERT_TRUE(platform.RunUntil([&] { return !credited.empty(); }, 1.0f));

    // 0.35 s is 21 frames after the arrival.
    platform.RunFrames(20);
    EXPECT_TRUE(particle.Object().ActiveSelf());
    platform.RunFrames(1);
    EXPECT_FALSE(particle.Object().ActiveSelf());
    EXPECT_EQ(pool.GetObject({}), &particle.Object());
    // Switching off and being handed out again without a Shoot must not credit the 5 a second
    // time.
    EXPECT_EQ(credited, std::vector<int>{5});
}

TEST_F(PointParticlePoolTest, WithEveryParticleInFlightTheNextRequestGetsNothing) {
    for (std::size_t index = 0; index < PointParticlePool::Slots; ++index) Shoot({}, 1);

    EXPECT_EQ(pool.GetObject({}), nullptr);
    // All 35 flights start in the same frame and last 0.6 s, so 0.7 s leaves room for the rounding
    // frame.
    platform.RunSeconds(0.7f);
    EXPECT_EQ(credited.size(), PointParticlePool::Slots);
}

TEST_F(PointParticlePoolTest, ADestroyedParticleStopsItsFlightAndCreditsNothing) {
    PointParticle& particle = Shoot({}, 9);
    // 10 of about 36 frames, so the particle is destroyed in mid-flight.
    platform.RunFrames(10);

    world.Destroy(particle.Object());
    platform.RunFrames(1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
    // Runs well past the time of arrival, when a flight that had survived would have credited the
    // 9.
    platform.RunSeconds(1.0f);
    EXPECT_TRUE(credited.empty());
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Pools
