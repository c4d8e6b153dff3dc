/*
 * Checks the anchor pool over time: a full pool returns null, and a slot can be used again once
 * its anchor has switched itself off. PoolScene fills the pool from AnchorTemplate before each
 * test, and the tests then step the headless platform.
 */
#include "Framework/GameBoard/Pools/AnchorPool.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "Engine/Core/World.h"
#include "Framework/GameBoard/Pools/AnchorDisabler.h"
#include "PoolScene.h"

namespace Src::Framework::GameBoard::Pools {
namespace {

Engine::SceneObject& AnchorTemplate(Engine::World& world) {
    Engine::SceneObject& anchor = world.CreateObject("Anchor");
    // This component switches the copy off; without it a slot, once handed out, would stay busy.
    anchor.AddComponent<AnchorDisabler>();
    return anchor;
}

class AnchorPoolTest : public Testing::PoolScene<AnchorPool, AnchorTemplate> {};

TEST_F(AnchorPoolTest, TheTwentySixthAnchorWithinHalfASecondGetsNothingAndSlotZeroComesBackFirst) {
    // One request per frame: the 26th comes 25 frames (0.42 s) after the first.
    for (std::size_t index = 0; index < AnchorPool::Slots; ++index) {
        EXPECT_EQ(pool.GetObject({1.0f, 0.0f, 0.0f}), pool.Slot(index)) << "request " << index;
        platform.RunFrames(1);
    }
    EXPECT_EQ(pool.GetObject({1.0f, 0.0f, 0.0f}), nullptr);

    // The first anchor went out 25 frames ago; it switches itself off on the 30th frame (0.5 s).
    platform.RunFrames(4);
    EXPECT_TRUE(pool.Slot(0)->ActiveSelf());
    EXPECT_EQ(pool.GetObject({}), nullptr);
    platform.RunFrames(1);
    EXPECT_FALSE(pool.Slot(0)->ActiveSelf());
    // Slot 1 went out one frame after slot 0 and so has one frame left, which makes slot 0 the
    // only free one.
    EXPECT_TRUE(pool.Slot(1)->ActiveSelf());
    EXPECT_EQ(pool.GetObject({2.0f, 3.0f, 0.0f}), pool.Slot(0));
    EXPECT_EQ(pool.Slot(0)->Position(), (Engine::Vector3{2.0f, 3.0f, 0.0f}));
}

TEST_F(AnchorPoolTest, AfterAQuietPeriodSlotZeroIsUsedAgain) {
    for (int request = 0; request < 3; ++request) pool.GetObject({});
    platform.RunSeconds(0.6f);
    for (std::size_t index = 0; index < 3; ++index) EXPECT_FALSE(pool.Slot(index)->ActiveSelf());

    // Slot 0 and not slot 3: the search begins at the lowest slot, not after the last one used.
    EXPECT_EQ(pool.GetObject({}), pool.Slot(0));
}

}  // namespace
}  // namespace Src::Framework::GameBoard::Pools
