#include "Engine/Platform/Sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Platform/Sdl/ScopedEnvironment.h"

namespace Engine::Platform::Sdl {
namespace {

// SDL's dummy video driver gives a real window and renderer with no display behind them.
class SdlPlatformTest : public ::testing::Test {
protected:
    Testing::ScopedEnvironment video{"SDL_VIDEODRIVER", "dummy"};
    Testing::ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    World world;
};

TEST_F(SdlPlatformTest, RunsCappedFramesAtTheWindowsPixelSize) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    world.CreateObject("Tile").AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    world.CreateObject("Score").AddComponent<Render::TextLabel>("120");
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500});
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(runner.RunFrame());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(world.ScreenWidth(), 300);
    EXPECT_EQ(world.ScreenHeight(), 500);
    // Four frames at no more than 60 a second span at least three frame lengths.
    EXPECT_GE(seconds, 3.0 / 60.0 - 0.005);
    EXPECT_GT(platform.FrameTime(), 0.0f);
    EXPECT_LE(platform.FrameTime(), 0.1f);
    EXPECT_FALSE(world.Pointer().held);
}

TEST_F(SdlPlatformTest, PlugsItsDevicesIntoTheWorldWhileItLives) {
    {
        SdlPlatform platform(world);
        EXPECT_EQ(&world.Devices().Audio(), &platform.Audio());
        EXPECT_EQ(&world.Devices().Haptics(), &platform.Haptics());
        EXPECT_EQ(&world.Devices().Links(), &platform.Links());
    }
    // Back to the world's own silent devices, which open no links.
    EXPECT_FALSE(world.Devices().Links().Open("https://example.org"));
}

}  // namespace
}  // namespace Engine::Platform::Sdl
