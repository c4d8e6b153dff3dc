#include "Framework/Player/PlayerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Player/PlayerAlgorithm.h"
#include "Framework/Player/PlayerTile.h"

namespace Src::Framework::Player {
namespace {

using Main::BusSystem;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float LowPoint = -4.5f;
constexpr float Margin = -1.25f;

// How the shown tile's scale ran, frame by frame, and when input was unblocked.
struct PopRecord {
    std::vector<float> scales;  // after each frame
    int unblockFrame = -1;      // 1-based frame of the first unblock, -1 if none
};

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        BusSystem::InputUnblockEvent.Add(this, &PlayerManagerTest::OnInputUnblock);
        // Made after the bus reset, so the manager's subscription survives it.
        board = &world.CreateObject("Board").AddComponent<GameBoard::BoardSettings>();
        manager = &world.CreateObject("PlayerManager").AddComponent<PlayerManager>();
        board->LowPoint = LowPoint;
        auto algorithm = std::make_unique<PlayerAlgorithm>(board->Columns);
        // Preset numbers come first, so the values are known without seeding the chooser.
        algorithm->PresetNumbers = {3, 8, 6};
        manager->PlayerAlgorithm = std::move(algorithm);
        manager->PlayerNumberTemplate = Testing::BuildPlayerTile;
        manager->BoardSettings = *board;
        manager->Columns = &board->Columns;
        manager->YMarginForPlayerNumber = Margin;
        platform.RunFrames(1);
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    void OnInputUnblock() { ++unblocks; }

    float Scale() const { return manager->ShownNumber()->LocalScale().x; }

    PopRecord Record(int frames) {
        PopRecord record;
        const int unblocksBefore = unblocks;
        for (int frame = 1; frame <= frames; ++frame) {
            platform.RunFrames(1);
            record.scales.push_back(Scale());
            if (record.unblockFrame < 0 && unblocks > unblocksBefore) record.unblockFrame = frame;
        }
        return record;
    }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    GameBoard::BoardSettings* board = nullptr;
    PlayerManager* manager = nullptr;
    int unblocks = 0;
};

TEST_F(PlayerManagerTest, ANewNumberWaitsCentredBelowTheBoardShowingTheChosenValue) {
    manager->SpawnPlayerNumber(0.0f);

    const Engine::SceneObject* shown = manager->ShownNumber();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(manager->PlayerNumber(), 3);
    EXPECT_EQ(shown->GetComponent<GameBoard::NumberSystem::PlayerNumberTransform>()->Number, 3);
    EXPECT_EQ(Testing::LabelOf(*shown)->Text(), "3");
    EXPECT_EQ(shown->Parent(), nullptr);
    EXPECT_FLOAT_EQ(shown->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(shown->Position().y, LowPoint + Margin);
    EXPECT_FLOAT_EQ(shown->Position().z, 0.0f);
}

TEST_F(PlayerManagerTest, TheFirstNumberStaysHiddenForItsDelayThenPopsInWithoutUnblockingInput) {
    constexpr float delay = 0.15f;
    manager->SpawnPlayerNumber(delay);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    const PopRecord record = Record(36);  // 0.6 s

    for (std::size_t frame = 0; frame < record.scales.size(); ++frame) {
        const float time = static_cast<float>(frame + 1) * FrameSeconds;
        SCOPED_TRACE(::testing::Message() << "at " << time << " s");
        if (time < delay - 1e-4f) {
            EXPECT_FLOAT_EQ(record.scales[frame], 0.0f);
        }
        if (time > delay + 0.3f + 1e-4f) {
            EXPECT_FLOAT_EQ(record.scales[frame], PlayerManager::RestScale);
        }
    }
    // The peak comes at the end of the first 0.15 s of growth.
    const int peakFrame = static_cast<int>(std::max_element(record.scales.begin(), record.scales.end()) -
                                           record.scales.begin()) + 1;
    EXPECT_NEAR(record.scales[static_cast<std::size_t>(peakFrame - 1)], PlayerManager::PeakScale, 1e-3f);
    EXPECT_NEAR(peakFrame * FrameSeconds, delay + 0.15f, FrameSeconds);
    // The first turn opens through the game start, not through this pop-in.
    EXPECT_EQ(record.unblockFrame, -1);
}

TEST_F(PlayerManagerTest, ALaterNumberPopsInFromHalfSizeAndOnlyThenUnblocksInput) {
    BusSystem::CallCreatePlayerNumberEvent();
    ASSERT_NE(manager->ShownNumber(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), PlayerManager::NextStartScale);

    const PopRecord record = Record(20);

    // The peak falls between two frames at 60 per second, so a frame only comes close to it.
    const float peak = *std::max_element(record.scales.begin(), record.scales.end());
    EXPECT_GT(peak, 1.4f);
    EXPECT_LE(peak, PlayerManager::PeakScale + 1e-5f);
    // 0.075 s up and 0.075 s back: settled and unblocked on the ninth frame, not before.
    ASSERT_EQ(record.unblockFrame, 9);
    EXPECT_FLOAT_EQ(record.scales[8], PlayerManager::RestScale);
    EXPECT_GT(record.scales[7], PlayerManager::RestScale);
    EXPECT_EQ(unblocks, 1);
}

TEST_F(PlayerManagerTest, TheShotRemovesTheTileButItsValueStaysUntilTheNextNumber) {
    manager->SpawnPlayerNumber(0.0f);
    Engine::Ref<Engine::SceneObject> first = manager->ShownNumber();
    Engine::SceneObject& bystander = world.CreateObject("Bystander");

    manager->DestroyPlayerNumber();
    platform.RunFrames(1);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(manager->ShownNumber(), nullptr);
    EXPECT_EQ(manager->PlayerNumber(), 3);

    // A second removal finds nothing to remove and touches nothing else.
    manager->DestroyPlayerNumber();
    platform.RunFrames(1);
    EXPECT_EQ(world.FindObject("Bystander"), &bystander);
    EXPECT_EQ(manager->PlayerNumber(), 3);

    BusSystem::CallCreatePlayerNumberEvent();
    EXPECT_EQ(manager->PlayerNumber(), 8);
    EXPECT_EQ(Testing::LabelOf(*manager->ShownNumber())->Text(), "8");
}

TEST_F(PlayerManagerTest, AnInactiveManagerDoesNotAnswerTheNextNumberEvent) {
    manager->Object().SetActive(false);
    BusSystem::CallCreatePlayerNumberEvent();
    EXPECT_EQ(manager->ShownNumber(), nullptr);

    manager->Object().SetActive(true);
    BusSystem::CallCreatePlayerNumberEvent();
    EXPECT_NE(manager->ShownNumber(), nullptr);
    EXPECT_EQ(manager->PlayerNumber(), 3);
}

}  // namespace
}  // namespace Src::Framework::Player
