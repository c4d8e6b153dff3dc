/*
 * Checks what the pools have in common: how Instance finds or makes a pool, how WarmUp fills the
 * slots and which slot GetObject hands out. The first three tests run over a table of pool kinds
 * through ObjectPool references; the later ones use the concrete pools. A filled slot is free
 * while its copy is inactive, so a test frees one with SetActive(false).
 */
#include "Framework/GameBoard/Pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/Pools/AnchorPool.h"
#include "Framework/GameBoard/Pools/ExplosionPool.h"
#include "Framework/GameBoard/Pools/PointParticlePool.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::Pools {
namespace {

// Hides the concrete pool type behind functions that return the common base, so one loop can test
// pools of different types.
struct PoolKind {
    std::string name;
    std::size_t slots;
    std::function<ObjectPool&()> instance;
    std::function<ObjectPool&(Engine::SceneObject&)> addTo;
};

template <class Pool>
PoolKind KindOf(std::size_t slots) {
    // The explicit return types matter: without them the lambdas would return by value instead of
    // giving a reference to the pool itself.
    return {Pool::ObjectName, slots, [] () -> ObjectPool& { return Pool::Instance(); },
            [](Engine::SceneObject& object) -> ObjectPool& { return object.AddComponent<Pool>(); }};
}

// The sizes are written out instead of read from Pool::Slots, so a changed pool size shows up as a
// failure.
const PoolKind AllKinds[] = {KindOf<AnchorPool>(25), KindOf<ExplosionPool>(25), KindOf<PointParticlePool>(35)};

// A copy that stays busy until the test switches it off.
Engine::SceneObject& PlainCopy(Engine::World& world) { return world.CreateObject("Copy"); }

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Main::BusSystem::ResetForTests(); }
    void TearDown() override { Main::BusSystem::ResetForTests(); }

    // Must stay above platform, which is constructed from it; members are built in the order of
    // their declaration.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
};

TEST_F(ObjectPoolTest, InstanceInASceneWithoutAPoolMakesAnEmptyObjectNamedAfterThePool) {
    for (const PoolKind& kind : AllKinds) {
        SCOPED_TRACE(kind.name);
        ObjectPool& pool = kind.instance();

        EXPECT_EQ(pool.Object().Name(), kind.name);
        EXPECT_EQ(pool.Object().Components().size(), 1u);
        EXPECT_TRUE(pool.Object().Children().empty());
        // The number of slots is fixed before WarmUp, while slot 0 still holds null.
        EXPECT_EQ(pool.SlotCount(), kind.slots);
        EXPECT_EQ(pool.Slot(0), nullptr);
        // A second call must return the pool that the first one made.
        EXPECT_EQ(&kind.instance(), &pool);
    }
}

TEST_F(ObjectPoolTest, InstanceFindsThePoolOfTheSceneAndTheNewOneAfterAReload) {
    for (const PoolKind& kind : AllKinds) {
        SCOPED_TRACE(kind.name);
        const std::string scene = "Game with " + kind.name;
        // The pool sits on an object called "Effects", so an object bearing the pool's own name
        // would mean that Instance had missed it and made another. Capturing kind by reference
        // works because AllKinds lives as long as the program.
        world.RegisterScene(scene, [&kind](Engine::World& target) { kind.addTo(target.CreateObject("Effects")); });
        world.LoadScene(scene);
        platform.RunFrames(1);
        // A Ref turns false once its pool is destroyed, which is how the test sees below that the
        // reload replaced it.
        const Engine::Ref<ObjectPool> first = kind.instance();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Object().Name(), "Effects");

        world.LoadScene(scene);
        platform.RunFrames(1);
        EXPECT_FALSE(first);
        EXPECT_EQ(kind.instance().Object().Name(), "Effects");
        EXPECT_EQ(world.FindObject(kind.name), nullptr);
    }
}

TEST_F(ObjectPoolTest, WarmUpFillsEverySlotWithAnInactiveCopyUnderThePool) {
    for (const PoolKind& kind : AllKinds) {
        SCOPED_TRACE(kind.name);
        ObjectPool& pool = kind.addTo(world.CreateObject("Pool " + kind.name));
        // Moved off the origin before the copies are made, so a copy that took over its parent's
        // position would fail the check for zero below.
        pool.Object().SetPosition({5.0f, 5.0f, 0.0f});
        pool.Template = PlainCopy;
        pool.WarmUp();

        ASSERT_EQ(pool.Object().Children().size(), kind.slots);
        for (std::size_t index = 0; index < kind.slots; ++index) {
            Engine::SceneObject* copy = pool.Slot(index);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(pool.Object().Children()[index], copy);
            EXPECT_FALSE(copy->ActiveSelf());
            // Made at the origin and kept there when it joined the pool.
            EXPECT_EQ(copy->Position(), Engine::Vector3{});
        }
    }
}

TEST_F(ObjectPoolTest, TheLowestFreeSlotIsHandedOutAndAFullPoolGivesNothing) {
    auto& pool = world.CreateObject("Pool").AddComponent<AnchorPool>();
    pool.Template = PlainCopy;
    pool.WarmUp();
    for (std::size_t index = 0; index < AnchorPool::Slots; ++index) {
        // PlainCopy never switches itself off, so each request moves one slot up. The index
        // becomes x, which puts slot 7 at (7, 1, 0).
        EXPECT_EQ(pool.GetObject({static_cast<float>(index), 1.0f, 0.0f}), pool.Slot(index));
    }
    EXPECT_EQ(pool.Slot(7)->Position(), (Engine::Vector3{7.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(pool.Slot(7)->ActiveSelf());
    EXPECT_EQ(pool.GetObject({}), nullptr);

    // Freed in the order 9, 3 but handed out as 3, 9: the lowest index wins, not the slot freed
    // first.
    pool.Slot(9)->SetActive(false);
    pool.Slot(3)->SetActive(false);
    EXPECT_EQ(pool.GetObject({2.0f, 2.0f, 0.0f}), pool.Slot(3));
    EXPECT_EQ(pool.GetObject({2.0f, 2.0f, 0.0f}), pool.Slot(9));
    EXPECT_EQ(pool.GetObject({2.0f, 2.0f, 0.0f}), nullptr);
}

TEST_F(ObjectPoolTest, APoolThatWasNeverFilledGivesNothingAndLogsNothing) {
    // Starts before the pools exist, so it would also catch a line logged while Instance makes
    // them.
    Engine::LogCapture capture;
    EXPECT_EQ(AnchorPool::Instance().GetObject({}), nullptr);
    EXPECT_EQ(PointParticlePool::Instance().GetObject({}), nullptr);
    ExplosionPool::Instance().GetObject({});

    EXPECT_TRUE(capture.Lines().empty());
    // One object for each of the three pools and no copies: asking an unfilled pool for an object
    // does not fill it.
    EXPECT_EQ(world.ObjectCount(), 3u);
}

TEST_F(ObjectPoolTest, WarmUpWithoutATemplateLogsAnErrorAndLeavesTheSlotsEmpty) {
    Engine::LogCapture capture;
    AnchorPool& pool = AnchorPool::Instance();
    pool.WarmUp();

    // Looks just for the pool's name, so the rest of the message can be reworded freely.
    EXPECT_TRUE(capture.Contains("AnchorPool"));
    EXPECT_EQ(pool.Slot(0), nullptr);
    EXPECT_EQ(pool.GetObject({}), nullptr);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Pools
