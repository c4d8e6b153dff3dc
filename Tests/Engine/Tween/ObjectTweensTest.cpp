/*
 * Plays tweens on a real scene object and its sprite by stepping a World, which advances its own
 * tween runner. The tests check where the object stands after a number of frames, and that killing
 * tweens or destroying the object ends them without their callbacks.
 */
#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Tween/ObjectTweens.h"

namespace {

using Engine::Vector3;

// 1/60 has no exact binary form, so sums of frames are only close to round times.
constexpr float Frame = 1.0f / 60.0f;

class ObjectTweensTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::SceneObject& tile = world.CreateObject("tile");

    void Frames(int count) {
        for (int index = 0; index < count; ++index) world.Step(Frame);
    }
};

TEST_F(ObjectTweensTest, AScaleTweenAfterItsDelayEndsExactlyOnItsTarget) {
    tile.SetLocalScale(Vector3::Zero());
    Engine::Tween::ScaleTo(tile, Vector3::One(), 0.2f).SetDelay(0.1f);
    // Six frames are about 0.1 s, which just uses up the delay.
    Frames(6);
    EXPECT_EQ(tile.LocalScale(), Vector3::Zero()) << "still waiting for its delay";
    Frames(6);
    // About half of the 0.2 s has now played. A linear curve would stand near 0.5, so asking for
    // more relies on a curve that starts fast; quadratic out would be near 0.75.
    EXPECT_GT(tile.LocalScale().x, 0.5f);
    EXPECT_LT(tile.LocalScale().x, 1.0f);
    Frames(6);
    EXPECT_EQ(tile.LocalScale(), Vector3::One());
}

// A one-axis scale moves its own axis only, and one running beside it on the other axis is kept:
// each step reads the scale as it is, not as it was when the tween began.
TEST_F(ObjectTweensTest, OneAxisScalesMoveTheirOwnAxisAndLeaveTheOthers) {
    // The 3 on z differs from both targets, so a tween that wrote all axes alike would show.
    tile.SetLocalScale({1.0f, 1.0f, 3.0f});
    Engine::Tween::ScaleXTo(tile, 2.0f, 0.2f);
    Engine::Tween::ScaleYTo(tile, 0.5f, 0.1f);
    Frames(3);
    EXPECT_GT(tile.LocalScale().x, 1.0f);
    EXPECT_LT(tile.LocalScale().y, 1.0f);
    // The y tween ends first, at 0.1 s, while x plays on to 0.2 s. The later steps of x must not
    // pull y back.
    Frames(30);
    EXPECT_EQ(tile.LocalScale(), Vector3(2.0f, 0.5f, 3.0f));
}

TEST_F(ObjectTweensTest, KillingTheTweensOfAnObjectLeavesItMidWayWithoutCompletion) {
    bool completed = false;
    Engine::Tween::MoveTo(tile, {4.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    Frames(30);
    Engine::Tween::KillTweensOf(tile);
    const Vector3 stopped = tile.Position();
    // Sixty more frames would have taken the tween past its end, had it still been running.
    Frames(60);
    EXPECT_EQ(tile.Position(), stopped);
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_LT(stopped.x, 4.0f);
    EXPECT_FALSE(completed);
}

TEST_F(ObjectTweensTest, ATweenOfADestroyedObjectIsDroppedWithoutItsCallback) {
    bool completed = false;
    // The sprite belongs to the tile, so destroying the tile also takes away what the colour tween
    // writes to.
    auto& sprite = tile.AddComponent<Engine::Render::Sprite>();
    Engine::Tween::ColorTo(sprite, Engine::Color::Clear(), 0.3f).OnComplete([&] { completed = true; });
    Frames(5);
    world.Destroy(tile);
    // Half a second is longer than the tween's 0.3 s, so a tween still alive would have completed
    // by now.
    Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

}  // namespace
