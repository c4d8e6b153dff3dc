/*
 * Checks how the move counter follows the bus: each decrease event lowers the count, updates the
 * label and the game check, and switches the alarm at the low end. The fixture wires a real
 * controller to a label, an alarm object and a game check, and the tests raise events instead of
 * shooting. The later tests cover the label's pulse, which runs over frames, so they sample its
 * scale at chosen frame counts. The bus is static, which is why it is reset before and after each
 * test.
 */
#include "Framework/InputSystem/MoveController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/GameBoard/Checkers/GameCheckController.h"
#include "Framework/GameBoard/Column.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {
namespace {

using Main::BusSystem;

class MoveControllerTest : public ::testing::Test {
protected:
    // The reset comes before the controller is created, so that it does not remove anything the
    // controller subscribes. The frame at the end lets the new components run once before a test
    // raises events.
    void SetUp() override {
        BusSystem::ResetForTests();
        label = &world.CreateObject("MovesCount").AddComponent<Engine::Render::TextLabel>();
        alarm = &world.CreateObject("Alarm");
        alarm->SetActive(false);
        gameCheck = &world.CreateObject("GameCheck").AddComponent<GameBoard::Checkers::GameCheckController>();
        moves = &world.CreateObject("MoveController").AddComponent<MoveController>();
        moves->GameCheck = gameCheck;
        moves->MovesCount = label;
        moves->AlarmSprite = alarm;
        platform.RunFrames(1);
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    // What the board build does when a level starts.
    void StartWith(int count) {
        // Writes the count directly and refreshes the label. No decrease event is raised, so this
        // does not count as a shot.
        moves->Moves = count;
        moves->SetText();
    }

    // One axis is enough, because the pulse steps in these tests scale x, y and z equally.
    float LabelScale() const { return label->Object().LocalScale().x; }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Engine::Render::TextLabel* label = nullptr;
    Engine::SceneObject* alarm = nullptr;
    GameBoard::Checkers::GameCheckController* gameCheck = nullptr;
    MoveController* moves = nullptr;
};

// Both lists are indexed by shot and must have the same length. The loop runs over the labels, so
// a shorter alarm list would be read past its end.
struct AlarmCase {
    int startMoves;
    std::vector<std::string> labels;  // after each shot
    std::vector<bool> alarmShown;     // after each shot
};

TEST_F(MoveControllerTest, EachShotCountsDownAndTheAlarmShowsFromThreeMovesLeft) {
    // Starting from 5, the shots leave 4, 3 and 2, so the alarm is off after the first and on from
    // the second. Starting from 10, it stays off at 9 and 8.
    const AlarmCase cases[] = {
        {5, {"4", "3", "2"}, {false, true, true}},
        {3, {"2", "1", "0"}, {true, true, true}},
        {10, {"9", "8"}, {false, false}},
    };
    for (const AlarmCase& alarmCase : cases) {
        SCOPED_TRACE("start with " + std::to_string(alarmCase.startMoves));
        StartWith(alarmCase.startMoves);
        // The cases share one controller, and the first one ends at two moves with the alarm
        // showing. Without this the next case would begin with it on.
        alarm->SetActive(false);
        EXPECT_EQ(label->Text(), std::to_string(alarmCase.startMoves));
        EXPECT_FALSE(alarm->ActiveSelf());

        for (std::size_t shot = 0; shot < alarmCase.labels.size(); ++shot) {
            BusSystem::CallDecreaseMoveEvent();
            platform.RunFrames(1);
            EXPECT_EQ(label->Text(), alarmCase.labels[shot]);
            EXPECT_EQ(alarm->ActiveSelf(), alarmCase.alarmShown[shot]);
            // The game check decides on the same count the player sees.
            EXPECT_EQ(std::to_string(gameCheck->MoveCount), alarmCase.labels[shot]);
        }
    }
}

// The count goes 1 to 0, is raised to 5, then drops to 4 and 3. The alarm must come back only at
// 3, so neither the refresh at 5 nor the shot to 4 may show it.
TEST_F(MoveControllerTest, TheGameEndHidesTheAlarmUntilAGrantedMoveBringsTheCountBackToThree) {
    StartWith(1);
    BusSystem::CallDecreaseMoveEvent();
    ASSERT_TRUE(alarm->ActiveSelf());

    BusSystem::CallGameEndEvent(false);
    EXPECT_FALSE(alarm->ActiveSelf());

    // The lose panel grants five more moves.
    moves->Moves += 5;
    moves->SetText();
    EXPECT_EQ(label->Text(), "5");
    EXPECT_FALSE(alarm->ActiveSelf());
    BusSystem::CallDecreaseMoveEvent();
    EXPECT_FALSE(alarm->ActiveSelf());
    BusSystem::CallDecreaseMoveEvent();
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(alarm->ActiveSelf());
}

TEST_F(MoveControllerTest, TheAlarmStaysOffWhileAWonLevelCountsItsMovesIntoPoints) {
    // One shot from 4 leaves 3, which turns the alarm on. The test then shows that winning
    // switches it off and keeps it off through the low counts.
    StartWith(4);
    BusSystem::CallDecreaseMoveEvent();
    ASSERT_TRUE(alarm->ActiveSelf()) << "three moves left";

    // The shot cleared the board: the game check wins the level and runs the moves down one by one.
    std::vector<GameBoard::Column> emptyBoard(9);
    // The check keeps a pointer to this local vector, which lives through all the frames run
    // below.
    gameCheck->Columns = &emptyBoard;
    BusSystem::CallGameCheckEvent();
    // Looked at after every frame, as the player sees it.
    bool everShown = false;
    // Stops as soon as the label reads 0. The limit of 120 frames, two seconds, ends the loop if
    // the count stalls, and the check on the label then reports it.
    for (int frame = 0; frame < 120 && label->Text() != "0"; ++frame) {
        platform.RunFrames(1);
        everShown = everShown || alarm->ActiveSelf();
    }
    EXPECT_EQ(label->Text(), "0") << "the count-up reached the end";
    EXPECT_FALSE(everShown);
}

// PulseSteps is left as the controller has it by default, so the scale has to stay at 1 for the
// whole half second while the text still changes.
TEST_F(MoveControllerTest, WithoutPulseStepsTheLabelChangesButDoesNotMove) {
    StartWith(7);
    BusSystem::CallDecreaseMoveEvent();
    platform.RunSeconds(0.5f);

    EXPECT_EQ(label->Text(), "6");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

TEST_F(MoveControllerTest, APulsePlaysItsStepsInOrderAndEndsOnTheLast) {
    // Each step is a target scale and the seconds taken to reach it.
    moves->PulseSteps = {{{1.4f, 1.4f, 1.4f}, 0.2f}, {{0.9f, 0.9f, 0.9f}, 0.1f}};
    StartWith(7);
    BusSystem::CallDecreaseMoveEvent();

    // 0.2 s is 12 frames: the first step has reached its size, then the second shrinks from there.
    platform.RunFrames(12);
    EXPECT_NEAR(LabelScale(), 1.4f, 0.01f);
    // The second step lasts 0.1 s, which is 6 frames. The seventh gives it one spare frame to
    // finish on its exact size.
    platform.RunFrames(7);
    EXPECT_NEAR(LabelScale(), 0.9f, 1e-5f);
}

TEST_F(MoveControllerTest, ASecondShotDuringAPulseCarriesOnFromWhereTheFirstStopped) {
    moves->PulseSteps = {{{1.3f, 1.3f, 1.3f}, 0.2f}, {{1.0f, 1.0f, 1.0f}, 0.2f}};
    StartWith(7);
    BusSystem::CallDecreaseMoveEvent();
    // Six frames are half of the first step, so the label is caught between 1.0 and 1.3. The two
    // asserts make sure it really is mid-step before the second shot.
    platform.RunFrames(6);
    const float cutAt = LabelScale();
    ASSERT_GT(cutAt, 1.1f);
    ASSERT_LT(cutAt, 1.3f);

    BusSystem::CallDecreaseMoveEvent();
    // Read before another frame runs, so this shows that the new pulse does not snap the label
    // back to its resting size.
    EXPECT_FLOAT_EQ(LabelScale(), cutAt);
    platform.RunFrames(1);
    EXPECT_GT(LabelScale(), cutAt);

    float largest = LabelScale();
    // Two steps of 0.2 s take 24 frames, so 30 are enough to finish. The maximum shows that the
    // restarted pulse heads for 1.3 itself and does not add to the size it was cut at.
    for (int frame = 0; frame < 30; ++frame) {
        platform.RunFrames(1);
        largest = std::max(largest, LabelScale());
    }
    EXPECT_LE(largest, 1.3f + 1e-5f);
    EXPECT_NEAR(LabelScale(), 1.0f, 1e-5f);
    EXPECT_EQ(label->Text(), "5");
}

}  // namespace
}  // namespace Src::Framework::InputSystem
