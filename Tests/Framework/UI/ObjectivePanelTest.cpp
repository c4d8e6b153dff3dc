/*
 * Checks that play starts once, after the longer of two intro animations, and that the objective
 * panel then hides. A test gives both animators a clip length, raises the game-ready event on
 * BusSystem and runs frames while OnGameStart records the frame number and the panel's state at
 * that moment. StartsWithin turns those frame numbers into distances from the call, which the test
 * compares with the clip length.
 */
#include "Framework/UI/ObjectivePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Animator.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {
namespace {

using Main::BusSystem;

// The platform below is built without a frame length, so this value has to match its default;
// otherwise the expected frame counts would be off.
constexpr float ObjectiveFrameSeconds = 1.0f / 60.0f;

// The fixture is itself a listener on the static bus, so the bus is reset before it registers and
// again before it is destroyed. Without the second reset the bus could keep a pointer to a dead
// fixture.
class ObjectivePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        BusSystem::GameStartEvent.Add(this, &ObjectivePanelTest::OnGameStart);
        root = &world.CreateObject("ObjectivePanel");
        root->SetActive(false);
        objective = &AddIntro("Objective");
        goals = &AddIntro("Goals");
        panel = &world.CreateObject("ObjectivePanelController").AddComponent<ObjectivePanel>();
        panel->ObjectivePanelRoot = root;
        panel->ObjectiveAnimator = objective;
        panel->GoalsAnimator = goals;
        platform.RunFrames(1);
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    Engine::Render::Animator& AddIntro(const std::string& name) {
        auto& animator = world.CreateObject(name, root).AddComponent<Engine::Render::Animator>();
        animator.DefaultClip = "Intro";
        return animator;
    }

    // Called again for each row with the same clip name, so the table test relies on the newest
    // length taking effect.
    void SetLengths(float objectiveSeconds, float goalsSeconds) {
        objective->AddClip("Intro", {objectiveSeconds, nullptr});
        goals->AddClip("Intro", {goalsSeconds, nullptr});
    }

    // Takes its notes inside the event, because the panel hides right afterwards and a check made
    // after the frames have run could no longer see the state at the start.
    void OnGameStart() {
        startFrames.push_back(world.GetClock().FrameCount());
        // Play starts while the panel is still up: it hides right after.
        rootActiveAtStart = root->ActiveSelf();
        readyAtStart = panel->IsGameReady();
    }

    // Frames from now until each game start in the next `frames` frames.
    std::vector<int> StartsWithin(int frames) {
        // Distances count from here, so a start at frame 148 after a call at frame 100 is returned
        // as 48. Earlier starts are cleared first.
        const std::uint64_t from = world.GetClock().FrameCount();
        startFrames.clear();
        platform.RunFrames(frames);
        std::vector<int> starts;
        for (std::uint64_t frame : startFrames) starts.push_back(static_cast<int>(frame - from));
        return starts;
    }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Engine::SceneObject* root = nullptr;
    Engine::Render::Animator* objective = nullptr;
    Engine::Render::Animator* goals = nullptr;
    ObjectivePanel* panel = nullptr;
    std::vector<std::uint64_t> startFrames;
    // Both flags begin as the opposite of what the test expects, so values that were never
    // recorded cannot pass in the first row.
    bool rootActiveAtStart = false;
    bool readyAtStart = true;
};

TEST_F(ObjectivePanelTest, PlayStartsOnceWhenTheLongerIntroHasPlayedThroughAndThePanelHides) {
    struct LengthCase {
        const char* name;
        float objectiveSeconds;
        float goalsSeconds;
    };
    const LengthCase cases[] = {
        {"objective shorter", 0.3f, 0.8f},
        {"goals shorter", 0.7f, 0.25f},
        {"both alike", 0.5f, 0.5f},
    };
    for (const LengthCase& lengthCase : cases) {
        SCOPED_TRACE(lengthCase.name);
        SetLengths(lengthCase.objectiveSeconds, lengthCase.goalsSeconds);

        BusSystem::CallGameReadyEvent();
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_TRUE(panel->IsGameReady());
        // Ninety frames are 1.5 s, well beyond the longest intro of 0.8 s, so a second start
        // caused by the shorter intro or by a repeat would be caught too.
        const std::vector<int> starts = StartsWithin(90);

        ASSERT_EQ(starts.size(), 1u);
        const float longer = std::max(lengthCase.objectiveSeconds, lengthCase.goalsSeconds);
        // For 0.3 s and 0.8 s the longer intro gives 0.8 * 60 = 48 frames. The margin of 1.5
        // frames allows for rounding to whole frames and for the frame in which the wait begins.
        EXPECT_NEAR(static_cast<float>(starts[0]), longer / ObjectiveFrameSeconds, 1.5f);
        EXPECT_TRUE(rootActiveAtStart);
        EXPECT_FALSE(readyAtStart);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_FALSE(panel->IsGameReady());
    }
}

TEST_F(ObjectivePanelTest, NothingStartsWithoutTheGameReady) {
    SetLengths(0.2f, 0.2f);
    // Shows the root by hand so that the intros could play. Their 0.2 s are over after about 12 of
    // the 60 frames, yet without the ready event play must not start.
    root->SetActive(true);
    EXPECT_TRUE(StartsWithin(60).empty());
}

}  // namespace
}  // namespace Src::Framework::UI
