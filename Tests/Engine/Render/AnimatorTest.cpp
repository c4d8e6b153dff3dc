/*
 * Plays clips on an Animator while a headless platform runs the frames, and checks the normalised
 * time, the poses applied and the clip reported. Frames are counted as sixtieths of a second, so
 * the half-second FadeIn takes 30 of them. FadeIn records each pose it is given, which shows when
 * the clip acts on the object and when it stops.
 */
#include "Engine/Render/Animator.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"

namespace Engine::Render {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half a second of fade-in, written down frame by frame.
        animator.AddClip("FadeIn", {0.5f, [this](float t) { applied.push_back(t); }});
        // A clip without a pose function still has a length and keeps time.
        animator.AddClip("Blink", {0.1f, nullptr});
    }

    // The order matters: members are built from top to bottom, and each of the next three needs
    // one above it.
    World world;
    Platform::Headless::HeadlessPlatform platform{world};
    SceneObject& object = world.CreateObject("Panel");
    Animator& animator = object.AddComponent<Animator>();
    std::vector<float> applied;
};

TEST_F(AnimatorTest, NormalisedTimeRunsFromZeroToOneOverTheClipAndOnPastItsEnd) {
    animator.Play("FadeIn");
    EXPECT_EQ(animator.CurrentClip(), "FadeIn");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);

    platform.RunFrames(15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
    platform.RunFrames(14);
    EXPECT_LT(animator.NormalizedTime(), 1.0f);
    platform.RunFrames(1);
    EXPECT_GE(animator.NormalizedTime(), 1.0f - 1e-5f);
    platform.RunFrames(30);
    // 60 frames are a second, two lengths of the clip: the time is not held at 1.
    EXPECT_NEAR(animator.NormalizedTime(), 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, TheClipPosesTheObjectUpToItsEndAndThenKeepsTheLastPose) {
    animator.Play("FadeIn");
    platform.RunFrames(40);

    // Once at the start, then once a frame up to the end, never past it.
    ASSERT_GE(applied.size(), 31u);
    EXPECT_FLOAT_EQ(applied.front(), 0.0f);
    // Entry 0 is the pose at the start, so entry 15 is the one after 15 frames, a quarter of a
    // second.
    EXPECT_NEAR(applied[15], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(applied.back(), 1.0f);
    for (std::size_t i = 1; i < applied.size(); ++i) EXPECT_GT(applied[i], applied[i - 1]);

    const std::size_t posesAtEnd = applied.size();
    platform.RunFrames(10);
    EXPECT_EQ(applied.size(), posesAtEnd);
}

TEST_F(AnimatorTest, PlayRestartsTheClipAndSwitchesBetweenClips) {
    animator.Play("FadeIn");
    platform.RunFrames(20);
    animator.Play("FadeIn");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);

    animator.Play("Blink");
    platform.RunFrames(3);
    EXPECT_EQ(animator.CurrentClip(), "Blink");
    EXPECT_NEAR(animator.NormalizedTime(), 3 * FrameSeconds / 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, TheDefaultClipStartsOverEachTimeTheObjectBecomesActive) {
    // The object was active before it had a default clip, so it is switched off and on to start
    // it.
    animator.DefaultClip = "FadeIn";
    object.SetActive(false);
    object.SetActive(true);
    platform.RunFrames(40);
    EXPECT_GE(animator.NormalizedTime(), 1.0f);

    object.SetActive(false);
    platform.RunFrames(10);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    platform.RunFrames(15);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnknownClipIsReportedAndTheCurrentOneGoesOn) {
    animator.Play("Blink");
    platform.RunFrames(3);
    const float before = animator.NormalizedTime();

    LogCapture log;
    animator.Play("Spin");

    EXPECT_TRUE(log.Contains("Spin"));
    EXPECT_EQ(animator.CurrentClip(), "Blink");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), before);
}

TEST_F(AnimatorTest, WithNoClipThereIsNothingToWaitFor) {
    EXPECT_TRUE(animator.CurrentClip().empty());
    // A finished clip's value, so code that waits for the time to reach 1 does not wait forever.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

}  // namespace
}  // namespace Engine::Render
