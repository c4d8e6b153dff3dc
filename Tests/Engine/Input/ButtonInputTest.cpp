#include <gtest/gtest.h>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Camera.h"

namespace {

using Engine::Render::Button;

// A 540 x 840 screen showing 14 units of height: 60 pixels per unit, the centre at (270, 420).
class ButtonInputTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    int clicks = 0;
    int lowerClicks = 0;

    void SetUp() override {
        world.CreateObject("camera").AddComponent<Engine::Render::Camera>(7.0f);
        Engine::SceneObject& object = world.CreateObject("play");
        object.SetPosition({0.0f, 0.0f});
        button = &object.AddComponent<Button>(2.0f, 1.0f, [this] { ++clicks; });
        button->SortingOrder = 5;
        Engine::SceneObject& below = world.CreateObject("below");
        below.AddComponent<Button>(4.0f, 4.0f, [this] { ++lowerClicks; });
        board = &world.CreateObject("board").AddComponent<Engine::Physics::BoxCollider>(9.0f, 9.0f);
    }

    void Tap(float pressX, float pressY, float releaseX, float releaseY) {
        platform.Press(pressX, pressY);
        platform.RunFrames(1);
        platform.MoveTo(releaseX, releaseY);
        platform.Release();
        platform.RunFrames(1);
    }

    Button* button = nullptr;
    Engine::Physics::BoxCollider* board = nullptr;
};

TEST_F(ButtonInputTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* what;
        float pressX, pressY, releaseX, releaseY;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", 270, 420, 280, 425, true, 1},
        {"released outside", 270, 420, 270, 700, true, 0},
        {"pressed outside, released on it", 270, 700, 270, 420, true, 0},
        {"not interactable", 270, 420, 270, 420, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        button->Interactable = c.interactable;
        Tap(c.pressX, c.pressY, c.releaseX, c.releaseY);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonInputTest, TheTopmostButtonTakesThePressAndTheBoardIgnoresIt) {
    platform.Press(270, 420);
    platform.RunFrames(1);
    EXPECT_TRUE(world.PointerOnButton());
    platform.Release();
    platform.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    platform.RunFrames(1);
    EXPECT_FALSE(world.PointerOnButton());

    platform.Press(270, 800);  // below both buttons, on the board
    platform.RunFrames(1);
    EXPECT_FALSE(world.PointerOnButton());
}

TEST_F(ButtonInputTest, OverlapPointFindsActiveCollidersOnly) {
    EXPECT_EQ(Engine::Physics::OverlapPoint({4.0f, -4.0f}), board);
    EXPECT_EQ(Engine::Physics::OverlapPoint({4.6f, 0.0f}), nullptr);
    board->Object().SetActive(false);
    EXPECT_EQ(Engine::Physics::OverlapPoint({0.0f, 0.0f}), nullptr);
}

}  // namespace
