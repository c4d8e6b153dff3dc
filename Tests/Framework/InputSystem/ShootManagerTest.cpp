/*
 * Follows a shot tile from the moment it is fired to its rest on the board: it joins its column,
 * flies up, is handed to the checker once, squashes against its landing marker and moves under the
 * parent of the numbers. Most tests fire through a tap, so the raycaster starts the shot, and then
 * step frames to observe the flight. Long waits are bounded by a time limit or by the state of the
 * tile itself. Further fixtures add uneven frame times and a player's number shown on screen.
 */
#include "Framework/InputSystem/ShootManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/TextLabel.h"
#include "Framework/AudioSystem/AudioManager.h"
#include "Framework/GameBoard/BoardSettings.h"
#include "Framework/GameBoard/NumberSystem/PlayerNumberTransform.h"
#include "Framework/InputSystem/AimingScene.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Player/PlayerAlgorithm.h"

namespace Src::Framework::InputSystem {
namespace {

using GameBoard::BoardGeometry;
using Main::BusSystem;
using Testing::AimingScene;
using Testing::CheckCall;

class ShootManagerTest : public AimingScene {
public:
    // Fires into a column and flies the tile until it has landed.
    void ShootAndLand(int column) {
        Tap(column);
        // A failed ASSERT returns only from this helper. The failure is recorded, but the calling
        // test carries on.
        ASSERT_TRUE(platform.RunUntil([&] { return !shootManager->IsShootedNumberMoving(); }, 3.0f));
    }
    // Dereferences the last shot tile, so it may be used only after a shot has been fired.
    Engine::SceneObject& Shot() { return *shootManager->InstantiatedNumber(); }
};

TEST_F(ShootManagerTest, LandingHandsTheCheckerTheShotOnce) {
    struct Case {
        int column;
        std::vector<int> tiles;
        int yCoord;
        float landingY;
    };
    // The row handed over is the tile count minus one, and the height is 4 minus the count. Three
    // tiles give row 2 and height 1; an empty column gives -1 and 4.
    const Case cases[] = {
        {0, {}, -1, 4.0f},
        {8, {2, 5, 9}, 2, 1.0f},
        {4, {1, 2, 3, 4, 5, 6, 7, 8}, 7, -4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " holding " + std::to_string(c.tiles.size()));
        Fill(c.column, c.tiles);
        // Drops the call of the previous case, so the count below belongs to this shot alone.
        checker->Calls.clear();

        ShootAndLand(c.column);
        // Keeps running well past the landing, so a second call to the checker would be caught by
        // the size check.
        platform.RunSeconds(0.5f);

        ASSERT_EQ(checker->Calls.size(), 1u);
        const CheckCall& call = checker->Calls.front();
        EXPECT_EQ(call.XCoord, c.column);
        EXPECT_EQ(call.YCoord, c.yCoord);
        EXPECT_EQ(call.Number, PlayerValue);
        EXPECT_EQ(call.LastTileOfColumn, &Shot()) << "the shot tile is already last in its column";
        EXPECT_FLOAT_EQ(call.LastTilePosition.x, BoardGeometry::ColumnX(c.column));
        EXPECT_FLOAT_EQ(call.LastTilePosition.y, c.landingY);
        BusSystem::CallInputUnblockEvent();
    }
}

TEST_F(ShootManagerTest, ShotTileJoinsItsColumnAtTheShotBeforeItArrives) {
    // Two tiles occupy rows 0 and 1, so the shot tile must appear at index 2.
    Fill(3, {4, 4});
    Tap(3);

    ASSERT_EQ(Length(3), 3u);
    EXPECT_EQ(&Tile(3, 2).Object(), &Shot());
    EXPECT_EQ(Tile(3, 2).Number, PlayerValue);
    EXPECT_EQ(Tile(3, 2).NumberText->Text(), std::to_string(PlayerValue));
    EXPECT_TRUE(shootManager->IsShootedNumberMoving());
    // The list already holds the tile although it is still below its cell, so a place in the
    // column does not mean that the tile has landed.
    EXPECT_LT(Shot().Position().y, BoardGeometry::RowY(2));
    EXPECT_TRUE(checker->Calls.empty());
}

TEST_F(ShootManagerTest, TileRisesAtMoveSpeedAndStopsExactlyOnItsCell) {
    Tap(5);
    const float target = BoardGeometry::RowY(0);
    // 12 units per second over 1/60 s gives 0.2 units per frame.
    const float step = Speed * Testing::FrameSeconds;
    float previous = Shot().Position().y;
    EXPECT_FLOAT_EQ(Shot().Position().x, BoardGeometry::ColumnX(5));
    while (shootManager->IsShootedNumberMoving()) {
        ASSERT_TRUE(checker->Calls.empty()) << "no landing before the tile arrives";
        platform.RunFrames(1);
        const float now = Shot().Position().y;
        // Only full steps are compared. Once less than 0.2 units remain the tile is stopped on its
        // cell, so that last step may be shorter; the margin absorbs rounding.
        if (previous + step < target - 1e-4f) {
            EXPECT_NEAR(now - previous, step, 1e-4f);
        }
        previous = now;
    }
    ASSERT_EQ(checker->Calls.size(), 1u);
    EXPECT_FLOAT_EQ(checker->Calls.front().LastTilePosition.y, target);
}

TEST_F(ShootManagerTest, FlightStartsFromTheBottomRowHeightStretched) {
    // Calls the shot directly without a frame, because a tap would run frames and the tile might
    // already have left its starting point.
    shootManager->Shoot(BoardGeometry::LandingCell(2, 0), 2, columns);
    EXPECT_EQ(Shot().Position(), Engine::Vector3(BoardGeometry::ColumnX(2), ShootManager::StartHeight, 0.0f));

    // One frame more than the stretch lasts, so it has finished. The way from -4 to 4 takes 8 /
    // 12, about 0.67 s, and the assert makes sure the tile is still flying.
    platform.RunSeconds(ShootManager::StretchDuration + Testing::FrameSeconds);
    ASSERT_TRUE(shootManager->IsShootedNumberMoving());
    const Engine::Vector3 scale = Shot().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, ShootManager::StretchX);
    EXPECT_FLOAT_EQ(scale.y, ShootManager::StretchY);
}

TEST_F(ShootManagerTest, ShotIntoTheBottomRowIsNotStretchedAndLandsAtOnce) {
    // Eight tiles leave only the bottom row free. Its height equals the starting height, so there
    // is no distance to fly and the landing falls within the tap.
    Fill(6, {1, 2, 3, 4, 5, 6, 7, 8});
    Tap(6);

    EXPECT_FALSE(shootManager->IsShootedNumberMoving());
    ASSERT_EQ(checker->Calls.size(), 1u);
    EXPECT_FLOAT_EQ(checker->Calls.front().LastTilePosition.y, ShootManager::StartHeight);
    // Gives the squash time to end, so the scale of 1 is the tile's resting size.
    platform.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Shot().LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(Shot().LocalScale().x, 1.0f);
}

TEST_F(ShootManagerTest, LandedTileSquashesAgainstTheTopOfItsCellThenJoinsTheNumbers) {
    Fill(1, {3, 3, 3});
    ShootAndLand(1);
    const Engine::Vector3 cell = BoardGeometry::CellCenter(1, 3);
    // Tiles are one unit high. Row 3 is centred at y 1, so its top edge lies at 1.5.
    const float topEdge = cell.y + 0.5f;

    EXPECT_EQ(Shot().Parent(), anchor);
    EXPECT_FLOAT_EQ(anchor->Position().x, cell.x);
    EXPECT_FLOAT_EQ(anchor->Position().y, topEdge);
    EXPECT_FLOAT_EQ(Shot().LocalScale().y, 1.0f) << "the stretch ends at the landing";

    // Hanging from the top edge, the squashed tile keeps touching the tile above it.
    float flattest = 1.0f;
    float hung = 0.0f;
    while (Shot().Parent() == anchor) {
        // Bounds the loop, which would otherwise run forever if the tile were never given to
        // another parent.
        ASSERT_LT(hung, 1.0f) << "the tile never leaves the marker";
        flattest = std::min(flattest, Shot().WorldScale().y);
        // Holds in every sampled frame: the centre plus half the scaled height is the top edge. At
        // a scale of 0.8 the centre has to be at 1.1, since 1.1 + 0.4 = 1.5.
        EXPECT_NEAR(Shot().Position().y + 0.5f * Shot().WorldScale().y, topEdge, 1e-4f);
        platform.RunFrames(1);
        hung += Testing::FrameSeconds;
    }
    // The scale is sampled once per frame and can miss the exact lowest point, hence the
    // tolerance.
    EXPECT_NEAR(flattest, ShootManager::SquashY, 0.02f);
    // The time is counted in whole frames, so it can differ from the delay by a frame or so.
    EXPECT_NEAR(hung, ShootManager::ParentDelay, 1.5f * Testing::FrameSeconds);

    EXPECT_EQ(Shot().Parent(), numberParent);
    // The marker must be back at full size, as it is reused for the next landing and would pass
    // its scale on to that tile.
    EXPECT_FLOAT_EQ(anchor->LocalScale().y, 1.0f);
    EXPECT_NEAR(Shot().Position().y, cell.y, 1e-3f);
    EXPECT_FLOAT_EQ(Shot().Position().x, cell.x);
    EXPECT_FLOAT_EQ(Shot().WorldScale().y, 1.0f);
}

// With long frames the tile is put back under the board while its squash is still under way; it
// settles exactly on its cell all the same, and knows its row from the shot on.
// Frames of uneven length, a short one then four long ones, over and over, from a given phase.
class UnevenFramePlatform final : public Engine::Platform::Headless::HeadlessPlatform {
public:
    UnevenFramePlatform(Engine::World& world, int phase) : HeadlessPlatform(world), frame(phase) {}
    bool BeginFrame(Engine::World& world) override {
        // Counted here and only read in FrameTime, so asking for the frame time again within a
        // frame gives the same answer.
        ++frame;
        return HeadlessPlatform::BeginFrame(world);
    }
    // Every fifth frame is short. Phase 0 counts 1 to 4 as long frames and 5 as the short one;
    // phase 4 begins with the short one.
    float FrameTime() override { return frame % 5 == 0 ? 0.004f : 0.05f; }

private:
    int frame;
};

class ShootManagerFrameTimeTest : public ShootManagerTest, public ::testing::WithParamInterface<int> {};

// However the frames fall, the tile is put back under the board exactly on its cell, even when its
// squash had not quite ended in that frame, and it knows its row from the shot on.
TEST_P(ShootManagerFrameTimeTest, TheLandedTileEndsExactlyOnItsCell) {
    Fill(2, {3, 3});
    Tap(2);
    const auto* tile = Shot().GetComponent<GameBoard::NumberSystem::NumberTransform>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Row, 2);
    // Takes over the same world from the scene's own platform, which has already run the two
    // frames of the tap.
    UnevenFramePlatform uneven(world, GetParam());
    // Forty frames are eight rounds of 0.204 s, about 1.6 s in all, enough for the flight, the
    // squash and the change of parent.
    uneven.RunFrames(40);
    EXPECT_FALSE(shootManager->IsShootedNumberMoving());
    EXPECT_EQ(Shot().Parent(), numberParent);
    // Compared exactly and not within a tolerance, so any remainder of the squash in the position
    // fails the test.
    EXPECT_EQ(Shot().Position(), BoardGeometry::CellCenter(2, 2));
}

// The end of the range is excluded, giving phases 0 to 4. These are all the distinct starting
// points of a pattern that repeats every five frames.
INSTANTIATE_TEST_SUITE_P(Phases, ShootManagerFrameTimeTest, ::testing::Range(0, 5));

TEST_F(ShootManagerTest, ShotSoundPlaysThroughTheAudioService) {
    Tap(0);
    const auto& played = platform.Audio().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played.front().clipName, "Shoot");
    // The source on the audio manager's own object. Comparing with it shows that the sound went
    // through the service and not through a source on the tile or the shooter.
    const auto* serviceSource =
        AudioSystem::AudioManager::Instance().Object().GetComponent<Engine::Audio::AudioSource>();
    EXPECT_EQ(played.front().source, serviceSource);
}

TEST_F(ShootManagerTest, TileInFlightWaitsWhileTheLevelIsNotRunning) {
    Tap(4);
    const float before = Shot().Position().y;
    BusSystem::CallGameEndEvent(false);
    // A full second would be more than enough to finish the flight, so an unchanged height shows
    // that the tile is held and not merely slow.
    platform.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Shot().Position().y, before);
    EXPECT_TRUE(checker->Calls.empty());
    BusSystem::CallGameStartEvent();
    platform.RunFrames(1);
    EXPECT_GT(Shot().Position().y, before);
}

// The player's number on screen, as the board build shows it for the first turn.
class ShootManagerPlayerNumberTest : public ShootManagerTest {
public:
    void SetUp() override {
        // The scene has to be built first, because the lines below use its world, its columns and
        // its player manager.
        ShootManagerTest::SetUp();
        settings = &world.CreateObject("Board").AddComponent<GameBoard::BoardSettings>();
        settings->LowPoint = -4.5f;
        playerManager->BoardSettings = settings;
        playerManager->YMarginForPlayerNumber = -1.5f;
        playerManager->PlayerAlgorithm = std::make_unique<Player::PlayerAlgorithm>(columns);
        // Differs from the scene's usual player value of 7, so a 4 on the shot tile can only have
        // come from this list.
        playerManager->PlayerAlgorithm->PresetNumbers = {4};
        playerManager->PlayerNumberTemplate = [](Engine::World& w) -> Engine::SceneObject& {
            Engine::SceneObject& root = w.CreateObject("PlayerNumber");
            // The label is a child of the number's root object, which is the object handed back to
            // the player manager.
            auto& label = w.CreateObject("Label", &root).AddComponent<Engine::Render::TextLabel>();
            root.AddComponent<GameBoard::NumberSystem::PlayerNumberTransform>().SetLabel(label);
            return root;
        };
        playerManager->SpawnPlayerNumber(0.0f);
        // Runs 24 frames, so the number has been on screen for a while before a test shoots.
        platform.RunSeconds(0.4f);
    }

    GameBoard::BoardSettings* settings = nullptr;
};

TEST_F(ShootManagerPlayerNumberTest, PlayersNumberIsGoneAtTheShotAndTheShotTileShowsIt) {
    ASSERT_NE(playerManager->ShownNumber(), nullptr);
    // This reference does not keep the object alive. It turns false once the object is destroyed,
    // which tells destruction apart from hiding.
    const Engine::Ref<Engine::SceneObject> shown = playerManager->ShownNumber();

    Tap(2);

    EXPECT_EQ(playerManager->ShownNumber(), nullptr);
    EXPECT_FALSE(shown) << "the number's tile is destroyed, not hidden";
    const auto* tile = Shot().GetComponent<GameBoard::NumberSystem::NumberTransform>();
    EXPECT_EQ(tile->Number, 4);
    EXPECT_EQ(tile->NumberText->Text(), "4");
}

}  // namespace
}  // namespace Src::Framework::InputSystem
