#include "Engine/Platform/Sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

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
    Routine RingAfter(float seconds) {
        co_await Wait(seconds);
        rangAt = GetWorld().GetClock().Time();
        Object().SetLocalScale({2.0f, 2.0f, 1.0f});
    }
};

class ManualFrameClock;

// Takes `seconds` of the clock's time in every step, like a slow frame.
class Busy : public Component {
public:
    ManualFrameClock* clock = nullptr;
    double seconds = 0.0;

protected:
    void Update() override;
};

// A clock that moves only when the loop sleeps or waits, by exactly what it asked for, so the loop's
// decisions are checked to the microsecond however busy the machine is. A wait lasts its whole
// timeout unless `eventArrives` says an event ended it sooner.
class ManualFrameClock final : public FrameClock {
public:
    double now = 100.0;
    std::vector<double> sleeps;
    std::vector<double> waits;
    // Given the wait asked for, runs what happens meanwhile and returns how long the wait lasted.
    std::function<double(double)> eventArrives;

    double Now() override { return now; }
    void Sleep(double seconds) override {
        sleeps.push_back(seconds);
        now += seconds;
    }
    void WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        now += eventArrives ? std::min(seconds, eventArrives(seconds)) : seconds;
    }
};

void Busy::Update() { clock->now += seconds; }

constexpr double FrameLength = 1.0 / 60.0;

// SDL's dummy video driver gives a real window and renderer with no display behind them.
class SdlPlatformTest : public ::testing::Test {
protected:
    Testing::ScopedEnvironment video{"SDL_VIDEODRIVER", "dummy"};
    Testing::ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    World world;
    ManualFrameClock clock;
};

TEST_F(SdlPlatformTest, RunsCappedFramesAtTheWindowsPixelSize) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    world.CreateObject("Tile").AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    world.CreateObject("Score").AddComponent<Render::TextLabel>("120").Object().AddComponent<Spinner>();
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500}, &clock);
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);

    const double start = clock.now;
    for (int frame = 0; frame < 4; ++frame) ASSERT_TRUE(runner.RunFrame());

    EXPECT_EQ(world.ScreenWidth(), 300);
    EXPECT_EQ(world.ScreenHeight(), 500);
    // Drawing took no time on this clock, so each frame slept its whole length (a vsynced present
    // that returns at once has not waited for the display either), and a changing world never waits
    // for events.
    ASSERT_EQ(clock.sleeps.size(), 4u);
    for (const double sleep : clock.sleeps) EXPECT_NEAR(sleep, FrameLength, 1e-9);
    EXPECT_TRUE(clock.waits.empty());
    EXPECT_NEAR(clock.now - start, 4 * FrameLength, 1e-9);
    EXPECT_NEAR(platform.FrameTime(), FrameLength, 1e-6);
    EXPECT_FALSE(world.Pointer().held);
    EXPECT_EQ(platform.PresentedFrames(), 4);
}

TEST_F(SdlPlatformTest, AFrameThatRunsLateIsNotSleptOutAndTheNextStepIsItsWholeLength) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    world.CreateObject("Score").AddComponent<Render::TextLabel>("120").Object().AddComponent<Spinner>();
    Busy& busy = world.CreateObject("Busy").AddComponent<Busy>();
    busy.clock = &clock;
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500}, &clock);
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);

    ASSERT_TRUE(runner.RunFrame());
    // The next frame's work takes 40 ms, as on a busy machine: nothing is left to sleep after it.
    busy.seconds = 0.040;
    ASSERT_TRUE(runner.RunFrame());
    busy.seconds = 0.0;
    ASSERT_EQ(clock.sleeps.size(), 2u);
    EXPECT_NEAR(clock.sleeps[0], FrameLength, 1e-9);
    EXPECT_NEAR(clock.sleeps[1], 0.0, 1e-9);
    ASSERT_TRUE(runner.RunFrame());
    EXPECT_NEAR(platform.FrameTime(), 0.040, 1e-6);
    // A stall longer than the longest frame is cut to it, so the game does not leap ahead.
    busy.seconds = 2.5;
    ASSERT_TRUE(runner.RunFrame());
    busy.seconds = 0.0;
    ASSERT_TRUE(runner.RunFrame());
    EXPECT_NEAR(platform.FrameTime(), 0.1, 1e-6);
}

TEST_F(SdlPlatformTest, AStillWorldIsDrawnOnceThenSleepsUntilATaskFromAnotherThreadWakesIt) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    SceneObject& tile = world.CreateObject("Tile");
    tile.AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500}, &clock);
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);

    double gameTimeThen = -1.0;
    // While the loop waits, a download on another thread finishes 0.3 s later and posts its result
    // (that such a post ends SDL's real wait is the clock test below).
    clock.eventArrives = [&](double) {
        std::thread downloader([&] {
            world.Tasks().Post([&] {
                gameTimeThen = world.GetClock().Time();
                tile.SetPosition({1.0f, 0.0f, 0.0f});  // the download shows something new
            });
        });
        downloader.join();
        return 0.3;
    };
    // The first frame is drawn, sleeps its frame out, and then waits as long as it ever does, for
    // nothing is due; the next one runs the task, and what the task changed keeps that frame from
    // waiting too.
    ASSERT_TRUE(runner.RunFrame());
    ASSERT_TRUE(runner.RunFrame());
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_NEAR(clock.waits[0], 1.0, 1e-9);  // the longest wait is a second
    // The time asleep passed in the game before the task ran (after the first frame's length).
    EXPECT_NEAR(gameTimeThen, FrameLength + 0.3, 1e-5);
    EXPECT_NEAR(world.GetClock().Time(), 2 * FrameLength + 0.3, 1e-5);
    EXPECT_EQ(platform.PresentedFrames(), 2);  // what the task changed is drawn
}

TEST_F(SdlPlatformTest, ARoutinesTimedWaitWakesTheSleepingLoopOnTime) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    Alarm& alarm = world.CreateObject("Alarm").AddComponent<Alarm>();
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500}, &clock);
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);
    alarm.StartRoutine(alarm.RingAfter(0.4f));
    const double start = clock.now;
    int frames = 0;
    while (alarm.rangAt < 0.0 && frames < 100) {
        ASSERT_TRUE(runner.RunFrame());
        ++frames;
    }
    // Slept through in one wait, rather than 24 frames of nothing, and woke for the step that reaches
    // the alarm: the frame started by then has carried the game 0.4 s on.
    EXPECT_EQ(frames, 2);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_NEAR(clock.now - start, 0.4, 1e-5);
    EXPECT_NEAR(alarm.rangAt, 0.4, 1e-5);
}

TEST_F(SdlPlatformTest, ATaskPostedFromAnotherThreadEndsSdlsRealWait) {
    world.CreateObject("Score").AddComponent<Render::TextLabel>("120").Object().AddComponent<Spinner>();
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500});
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);
    // Frames of a changing world take what the new window queued and never wait themselves.
    ASSERT_TRUE(runner.RunFrame());
    ASSERT_TRUE(runner.RunFrame());
    std::thread downloader([&] { world.Tasks().Post([] {}); });
    downloader.join();
    SdlFrameClock sdlClock;
    const auto before = std::chrono::steady_clock::now();
    sdlClock.WaitForEvent(60.0);
    // A wait that ran out would take a minute; the event the post pushed ends it at once.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
}

// The first frame is what a player waits for at launch; the sound card and the search for rumble
// devices wait for it instead.
TEST_F(SdlPlatformTest, SoundAndRumbleStartWithTheFrameAfterTheFirstOneShown) {
    world.CreateObject("Camera").AddComponent<Render::Camera>(7.0f);
    world.CreateObject("Tile").AddComponent<Render::Sprite>(Render::SpriteShape::RoundedRectangle, 1.0f, 1.0f);
    SdlPlatform platform(world, WindowSettings{"Test", 300, 500}, &clock);
    ASSERT_TRUE(platform.IsOpen());
    FrameRunner runner(world, platform);
    EXPECT_FALSE(platform.Audio().HasDevice());
    EXPECT_FALSE(platform.Haptics().IsOpen());
    ASSERT_TRUE(runner.RunFrame());
    ASSERT_EQ(platform.PresentedFrames(), 1);
    EXPECT_FALSE(platform.Audio().HasDevice());
    EXPECT_FALSE(platform.Haptics().IsOpen());
    ASSERT_TRUE(runner.RunFrame());
    EXPECT_TRUE(platform.Audio().HasDevice());
    EXPECT_TRUE(platform.Haptics().IsOpen());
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
