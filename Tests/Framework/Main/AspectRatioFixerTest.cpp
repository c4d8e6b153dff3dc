/*
 * Checks how AspectRatioFixer fits a 9:14 picture into a screen, first through the pure
 * FitViewport calculation and then through a camera in a headless world. In the world tests the
 * fixer sits on the camera's object, and a screen size set on the platform reaches the camera when
 * the next frame runs. The last test turns on the static show-more mode, where tall screens get a
 * larger view in place of bars.
 */
#include "Framework/Main/AspectRatioFixer.h"

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Rect.h"

namespace Src::Framework::Main {
namespace {

using Engine::Render::Rect;

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.width, expected.width, 1e-6);
    EXPECT_NEAR(actual.height, expected.height, 1e-6);
}

// At 1080 x 1920 the full-width picture is 1080 * 14 / 9 = 1680 high, so it takes 1680 / 1920 =
// 0.875 of the height and each bar takes half the rest, 0.0625. At 1536 x 2048 the width is the
// part cut, to 6/7. 900 x 1400 is exactly 9:14 and fills the screen.
TEST(AspectRatioFixerTest, FitsA9By14PictureIntoEveryScreen) {
    struct Case {
        int width;
        int height;
        Rect expected;
        bool barsAtTheSides;  // the wider-screen branch: full height, narrowed width
    };
    const Case cases[] = {
        {1080, 1920, {0.0f, 0.0625f, 1.0f, 0.875f}, false},
        {1080, 2340, {0.0f, 0.1410256f, 1.0f, 0.7179487f}, false},
        {1536, 2048, {0.0714286f, 0.0f, 0.8571429f, 1.0f}, true},
        {900, 1400, {0.0f, 0.0f, 1.0f, 1.0f}, true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.width << " x " << entry.height);
        const Rect fitted = AspectRatioFixer::FitViewport(entry.width, entry.height);
        ExpectNear(fitted, entry.expected);
        if (entry.barsAtTheSides) {
            // The uncut axis is compared exactly, so rounding may not leave even a sliver of a bar
            // there.
            EXPECT_EQ(fitted.y, 0.0f);
            EXPECT_EQ(fitted.height, 1.0f);
        } else {
            EXPECT_EQ(fitted.x, 0.0f);
            EXPECT_EQ(fitted.width, 1.0f);
        }
    }
}

TEST(AspectRatioFixerTest, RefitsTheCameraOfItsObjectEveryFrameFromTheScreenSize) {
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Render::Camera>();
    cameraObject.AddComponent<AspectRatioFixer>();

    platform.SetScreenSize(1080, 1920);
    platform.RunFrames(1);
    ExpectNear(camera.Viewport(), {0.0f, 0.0625f, 1.0f, 0.875f});

    // A new screen size (a resized window) shows on the next frame.
    platform.SetScreenSize(1536, 2048);
    platform.RunFrames(1);
    ExpectNear(camera.Viewport(), {0.0714286f, 0.0f, 0.8571429f, 1.0f});
}

TEST(AspectRatioFixerTest, WhereTheScreenWearsTheBackgroundATallScreenShowsMoreWorldAtTheSameScale) {
    // The mode is static and would leak into later tests, so the destructor switches it off
    // however the test body ends.
    struct ShowMore {
        ShowMore() { AspectRatioFixer::SetShowMoreOnTallScreens(true); }
        ~ShowMore() { AspectRatioFixer::SetShowMoreOnTallScreens(false); }
    } showMore;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Render::Camera>(7.5f);
    cameraObject.AddComponent<AspectRatioFixer>();

    struct Case {
        int width;
        int height;
        Rect viewport;
        // Grows with the height beyond 9:14: 7.5 * 2340 / 1680 = 10.4464286. The next row expects
        // 7.5 again, so the size must come from the camera's starting value and not from the last
        // frame's.
        float halfHeight;
        // Fitted picture height in pixels over the 15 world units (twice 7.5) it shows: 1680 / 15
        // = 112 on the tall phone.
        float pixelsPerUnit;  // what the plain 9:14 fit gives the same screen
    };
    const Case cases[] = {
        {1080, 2340, {0.0f, 0.0f, 1.0f, 1.0f}, 10.4464286f, 1680.0f / 15.0f},  // a tall phone: all of it
        {1080, 1680, {0.0f, 0.0f, 1.0f, 1.0f}, 7.5f, 1680.0f / 15.0f},          // exactly 9:14
        {1536, 2048, {0.0714286f, 0.0f, 0.8571429f, 1.0f}, 7.5f, 2048.0f / 15.0f},  // wider: bars as before
        {1080, 2340, {0.0f, 0.0f, 1.0f, 1.0f}, 10.4464286f, 1680.0f / 15.0f},  // and back again
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.width << " x " << entry.height);
        platform.SetScreenSize(entry.width, entry.height);
        platform.RunFrames(1);
        ExpectNear(camera.Viewport(), entry.viewport);
        EXPECT_NEAR(camera.OrthographicSize(), entry.halfHeight, 1e-4);
        EXPECT_NEAR(camera.PixelsPerUnit(entry.width, entry.height), entry.pixelsPerUnit, 1e-2);
    }
}

}  // namespace
}  // namespace Src::Framework::Main
