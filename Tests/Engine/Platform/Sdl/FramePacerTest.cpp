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

}  // namespace
}  // namespace Engine::Platform::Sdl
