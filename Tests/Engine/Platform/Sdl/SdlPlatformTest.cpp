#include "Engine/Platform/Sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextLabel.h"
#include "Engine/Platform/Sdl/ScopedEnvironment.h"

namespace Engine::Platform::Sdl {
namespace {

// Keeps the picture changing, so that every frame is drawn.
class Spinner : public Component {
protected:
    void Update() override { Object().SetLocalScale(Object().LocalScale() * 1.001f); }
};

class Alarm : public Component {
public:
    double rangAt = -1.0;  // game time
    std::chrono::steady_clock::time_point rangAtClock;
    Routine RingAfter(float seconds) {
        co_await Wait(seconds);
        rangAt = GetWorld().GetClock().Time();
        rangAtClock = std::chrono::steady_clock::now();
        Object().SetLocalScale({2.0f, 2.0f, 1.0f});
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    world.CreateObject("Score").AddComponent<Render::TextLabel>("120").Object().AddComponent<Spinner>();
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
    EXPECT_EQ(platform.PresentedFrames(), 4);
}

TEST_F(SdlPlatformTest, AStillWorldIsDrawnOnceThenSleepsUntilATaskFromAnotherThreadWakesIt) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    SceneObject& tile = world.CreateObject("Tile");
    tile.AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500});
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);

    double ranAfter = -1.0;
    double gameTimeThen = 0.0;
    const auto start = std::chrono::steady_clock::now();
    std::thread downloader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        world.Tasks().Post([&] {
            ranAfter = SecondsSince(start);
            gameTimeThen = world.GetClock().Time();
            tile.SetPosition({1.0f, 0.0f, 0.0f});  // the download shows something new
        });
    });
    // The first frame is drawn and then sleeps until the task wakes it; the next one runs the task.
    ASSERT_TRUE(runner.RunFrame());
    ASSERT_TRUE(runner.RunFrame());
    // What the task changed keeps the frames coming instead of sending the loop back to sleep.
    EXPECT_LT(SecondsSince(start), 0.6);
    downloader.join();
    EXPECT_GE(ranAfter, 0.29);
    EXPECT_LT(ranAfter, 0.6);  // the longest wait is a second
    // The time asleep still passed in the game (the first frame counts one frame length).
    EXPECT_NEAR(gameTimeThen, ranAfter + 1.0 / 60.0, 0.03);
    EXPECT_EQ(platform.PresentedFrames(), 2);
}

TEST_F(SdlPlatformTest, ARoutinesTimedWaitWakesTheSleepingLoopOnTime) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    Alarm& alarm = world.CreateObject("Alarm").AddComponent<Alarm>();
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500});
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);
    alarm.StartRoutine(alarm.RingAfter(0.4f));
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (alarm.rangAt < 0.0 && frames < 100) {
        ASSERT_TRUE(runner.RunFrame());
        ++frames;
    }
    const double waited = std::chrono::duration<double>(alarm.rangAtClock - start).count();
    EXPECT_NEAR(alarm.rangAt, 0.4, 1.0 / 60.0 + 0.002);
    EXPECT_GE(waited, 0.37);
    EXPECT_LT(waited, 0.6);
    // Slept through, rather than 24 frames of nothing.
    EXPECT_LE(frames, 3);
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
