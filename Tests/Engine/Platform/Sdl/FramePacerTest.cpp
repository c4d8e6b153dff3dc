#include "Engine/Platform/Sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace Engine::Platform::Sdl {
namespace {

constexpr double Target = 1.0 / 60.0;

TEST(FramePacerTest, TheFrameTimeIsTheMeasuredGapClampedToATenth) {
    FramePacer pacer;
    pacer.StartFrame(5.0);
    EXPECT_FLOAT_EQ(pacer.FrameTime(), static_cast<float>(Target));
    struct Case {
        double gap;
        float frameTime;
    };
    const Case cases[] = {{0.020, 0.020f}, {0.005, 0.005f}, {0.1, 0.1f}, {2.5, 0.1f}};
    double now = 5.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        now += c.gap;
        pacer.StartFrame(now);
        EXPECT_NEAR(pacer.FrameTime(), c.frameTime, 1e-5f);
    }
}

TEST(FramePacerTest, SleepsOutTheRestOfTheFrame) {
    struct Case {
        const char* name;
        double drawSeconds;
        bool vsync;
        double sleep;
    };
    const Case cases[] = {
        {"quick frame, no vsync", 0.004, false, Target - 0.004},
        {"slow frame, no vsync", 0.030, false, 0.0},
        {"vsync waited for the display", Target - 0.001, true, 0.0},
        // A 240 Hz display returns from vsync after about 4 ms: the cap still holds.
        {"vsync on a fast display", 0.004, true, Target - 0.004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        pacer.StartFrame(10.0);
        EXPECT_NEAR(pacer.SleepTime(10.0 + c.drawSeconds, c.vsync), c.sleep, 1e-9);
    }
}

TEST(FramePacerTest, AStillWorldWaitsUntilTheStepThatReachesItsWorkAtMostTheLongestWait) {
    struct Case {
        const char* name;
        double doneAt;  // seconds after the frame started
        double secondsUntilWork;
        double wait;
    };
    const Case cases[] = {
        {"work in half a second", Target, 0.5, 0.5 - Target},
        {"work within this frame", Target, 0.01, 0.0},
        {"work due now", Target, 0.0, 0.0},
        {"nothing to do", Target, 1e300, 1.0},
        {"work after the longest wait", Target, 3.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        pacer.StartFrame(10.0);
        EXPECT_NEAR(pacer.WaitTime(10.0 + c.doneAt, c.secondsUntilWork), c.wait, 1e-9);
    }
}

TEST(FramePacerTest, TheTimeSleptBeyondOneFrameIsStillTimeAndTheFrameStaysShort) {
    FramePacer pacer;
    pacer.StartFrame(10.0);
    ASSERT_GT(pacer.WaitTime(10.0 + Target, 5.0), 0.0);
    pacer.StartFrame(12.5);  // woken by a tap after two and a half seconds
    EXPECT_NEAR(pacer.StillTime(), 2.5 - Target, 1e-5);
    EXPECT_NEAR(pacer.FrameTime(), Target, 1e-6);
    // Still time and frame together are the whole gap: game time keeps up with the clock.
    EXPECT_NEAR(pacer.StillTime() + pacer.FrameTime(), 2.5, 1e-5);

    // An ordinary frame after that has no still time, and a stall is still cut to a tenth.
    pacer.StartFrame(13.0);
    EXPECT_EQ(pacer.StillTime(), 0.0f);
    EXPECT_NEAR(pacer.FrameTime(), 0.1f, 1e-6);

    // Woken early, within the frame: a short frame and nothing still.
    ASSERT_GT(pacer.WaitTime(13.0 + Target, 5.0), 0.0);
    pacer.StartFrame(13.0 + Target * 0.5);
    EXPECT_EQ(pacer.StillTime(), 0.0f);
    EXPECT_NEAR(pacer.FrameTime(), Target * 0.5, 1e-6);
}

}  // namespace
}  // namespace Engine::Platform::Sdl
