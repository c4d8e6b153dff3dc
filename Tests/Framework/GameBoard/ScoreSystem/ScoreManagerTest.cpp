/*
 * Sends points over the static BusSystem and watches what the score manager does with them: the
 * running total, the text of the label and the short pulse of the label's scale. The fixture
 * builds a fresh world with a label and a manager wired to it, and the headless platform advances
 * time frame by frame, so a pulse can be measured at any point. Because the bus is shared by all
 * tests, it is reset on both sides of each one.
 */
#include "Framework/GameBoard/ScoreSystem/ScoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::GameBoard::ScoreSystem {
namespace {

using Main::BusSystem;

class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the manager is created, so nothing the manager sets up on the bus
        // is cleared.
        BusSystem::ResetForTests();
        label = &world.CreateObject("ScoreText").AddComponent<Engine::Render::TextLabel>("0");
        score = &world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
        score->ScoreCountText = label;
        score->ScoreCountTransform = label->Object();
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    float LabelScale() const { return label->Object().LocalScale().x; }

    // Runs frames and returns the largest scale the label reached in them.
    float RunAndWatch(int frames) {
        // Starts from the present scale and steps one frame at a time, since a peak inside a
        // longer run would be missed.
        float largest = LabelScale();
        for (int frame = 0; frame < frames; ++frame) {
            platform.RunFrames(1);
            largest = std::max(largest, LabelScale());
        }
        return largest;
    }

    // The platform keeps a reference to the world, so the world must be declared first; it is then
    // also destroyed last. The two pointers below refer to components that live in the world.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Engine::Render::TextLabel* label = nullptr;
    ScoreManager* score = nullptr;
};

// The sum would be 2147483700, which is 53 above the largest int.
TEST_F(ScoreManagerTest, TheScoreStopsAtTheLargestIntInsteadOfWrappingRound) {
    BusSystem::CallAddPointsEvent(2147483600);
    BusSystem::CallAddPointsEvent(100);
    EXPECT_EQ(score->Score(), 2147483647);
    EXPECT_EQ(label->Text(), "2147483647");
}

TEST_F(ScoreManagerTest, ArrivalsInSuccessiveFramesAddUpAndOnlyTheLastPulsePlaysOut) {
    std::vector<std::string> shown;
    std::vector<float> scaleOnArrival;
    for (int arrival = 0; arrival < 3; ++arrival) {
        BusSystem::CallAddPointsEvent(5);
        shown.push_back(label->Text());
        scaleOnArrival.push_back(LabelScale());
        platform.RunFrames(1);
    }

    EXPECT_EQ(score->Score(), 15);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "10", "15"}));
    // A pulse cut off by the next arrival drops back to the normal size at once.
    EXPECT_EQ(scaleOnArrival, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // Had an earlier pulse survived, the label would not be back at its size 0.2 s after the last one.
    const float largest = RunAndWatch(11);
    // One frame already ran after the last arrival, so with these 11 its pulse has had 12. The
    // tolerance allows for a peak that falls between two frames.
    EXPECT_NEAR(largest, ScoreManager::PulseScale, 0.01f);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

struct StreamCase {
    int arrivals;
    int framesApart;
};

TEST_F(ScoreManagerTest, ThePulseNeverGrowsBeyondItsPeakHoweverManyPointsArrive) {
    const StreamCase cases[] = {{40, 1}, {20, 3}, {12, 5}, {6, 7}};
    for (const StreamCase& stream : cases) {
        SCOPED_TRACE(std::to_string(stream.arrivals) + " arrivals " + std::to_string(stream.framesApart) +
                     " frames apart");
        float largest = LabelScale();
        for (int arrival = 0; arrival < stream.arrivals; ++arrival) {
            BusSystem::CallAddPointsEvent(10);
            largest = std::max(largest, RunAndWatch(stream.framesApart));
        }
        // Lets the last pulse play out, so the next stream starts from the normal size.
        largest = std::max(largest, RunAndWatch(30));

        EXPECT_LE(largest, ScoreManager::PulseScale + 1e-5f);
        // Without this lower bound the test would also pass if the label did not pulse at all.
        EXPECT_GT(largest, 1.2f);
        EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
    }
    // The streams share one manager, so their points add up to 780.
    EXPECT_EQ(score->Score(), 10 * (40 + 20 + 12 + 6));
}

// Points sent while the manager is inactive are lost and not held back: the total is 4, not 34.
TEST_F(ScoreManagerTest, PointsCountOnlyWhileTheManagerIsActive) {
    score->Object().SetActive(false);
    BusSystem::CallAddPointsEvent(30);
    score->Object().SetActive(true);
    BusSystem::CallAddPointsEvent(4);

    EXPECT_EQ(score->Score(), 4);
    EXPECT_EQ(label->Text(), "4");
}

TEST_F(ScoreManagerTest, DestroyingTheManagerStopsThePulseWhereItIs) {
    BusSystem::CallAddPointsEvent(5);
    platform.RunFrames(3);

    // The object goes at the end of the next frame, after that frame's tweens.
    world.Destroy(score->Object());
    platform.RunFrames(1);
    const float cutAt = LabelScale();
    // Long enough for a surviving pulse to end at size 1. Since cutAt is above 1, an unchanged
    // scale shows the pulse was really cut. The label sits on its own object and can still be
    // read, but score must not be used any more.
    platform.RunSeconds(0.5f);

    EXPECT_GT(cutAt, 1.0f);
    EXPECT_FLOAT_EQ(LabelScale(), cutAt);
}

}  // namespace
}  // namespace Src::Framework::GameBoard::ScoreSystem
