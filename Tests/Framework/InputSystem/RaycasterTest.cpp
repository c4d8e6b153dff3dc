#include "Framework/InputSystem/Raycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Render/Button.h"
#include "Framework/InputSystem/AimingScene.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::InputSystem {
namespace {

using Main::BusSystem;
using Testing::AimingScene;

using RaycasterTest = AimingScene;

const std::vector<std::string> OneShot = {"DecreaseMove", "InputBlock"};

TEST_F(RaycasterTest, DragFromColumnTwoToSixFiresIntoSix) {
    PressOver(2);
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 2);
    MoveOver(6);
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 6);
    EXPECT_TRUE(events.empty()) << "nothing is fired while the pointer is held";

    platform.Release();
    platform.RunFrames(1);

    EXPECT_EQ(raycaster->SelectedObject(), nullptr);
    EXPECT_EQ(events, OneShot);
    EXPECT_EQ(Length(2), 0u);
    ASSERT_EQ(Length(6), 1u);
    ASSERT_NE(shootManager->InstantiatedNumber(), nullptr);
    EXPECT_FLOAT_EQ(shootManager->InstantiatedNumber()->Position().x, GameBoard::BoardGeometry::ColumnX(6));
}

// A release that must not shoot: how the scene is set up first, and how the pointer goes down.
struct NoShotCase {
    const char* name;
    std::function<void(AimingScene&)> arrange;
    std::function<void(AimingScene&)> press;
};

class RaycasterNoShotTest : public AimingScene, public ::testing::WithParamInterface<NoShotCase> {};

TEST_P(RaycasterNoShotTest, ReleaseFiresNothingAndUsesNoMove) {
    GetParam().arrange(*this);
    const std::size_t before = Length(4);

    GetParam().press(*this);
    platform.RunFrames(1);
    platform.Release();
    platform.RunFrames(1);

    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Length(4), before);
    EXPECT_EQ(shootManager->InstantiatedNumber(), nullptr);
    EXPECT_EQ(raycaster->SelectedObject(), nullptr);
}

const NoShotCase NoShotCases[] = {
    {"OffTheBoard", [](AimingScene&) {}, [](AimingScene& s) { s.platform.Press(s.ScreenX(0.0f), s.ScreenY(6.0f)); }},
    {"DraggedOffTheBoard", [](AimingScene&) {},
     [](AimingScene& s) {
         s.PressOver(4);
         s.platform.RunFrames(1);
         s.platform.MoveTo(s.ScreenX(0.0f), s.ScreenY(-6.0f));
     }},
    {"OverAFullColumn", [](AimingScene& s) { s.Fill(4, {1, 2, 3, 4, 6, 7, 8, 9, 1}); },
     [](AimingScene& s) { s.PressOver(4); }},
    {"PressBeganOnAButton",
     [](AimingScene& s) { s.world.CreateObject("PauseButton").AddComponent<Engine::Render::Button>(1.0f, 1.0f); },
     [](AimingScene& s) { s.platform.Press(s.ScreenX(0.0f), s.ScreenY(0.0f)); }},
    {"BeforeTheLevelStarts", [](AimingScene&) { BusSystem::CallGameLoadEvent(); },
     [](AimingScene& s) { s.PressOver(4); }},
    {"AfterTheLevelEnded", [](AimingScene&) { BusSystem::CallGameEndEvent(false); },
     [](AimingScene& s) { s.PressOver(4); }},
};

INSTANTIATE_TEST_SUITE_P(Releases, RaycasterNoShotTest, ::testing::ValuesIn(NoShotCases),
                         [](const ::testing::TestParamInfo<NoShotCase>& info) { return std::string(info.param.name); });

TEST_F(RaycasterTest, EachShotRaisesDecreaseMoveThenInputBlockOnce) {
    Tap(1);
    EXPECT_EQ(events, OneShot);
    BusSystem::CallInputUnblockEvent();
    Tap(7);
    const std::vector<std::string> twoShots = {"DecreaseMove", "InputBlock", "DecreaseMove", "InputBlock"};
    EXPECT_EQ(events, twoShots);
}

TEST_F(RaycasterTest, InputIsIgnoredFromTheShotUntilTheUnblock) {
    Tap(3);
    events.clear();
    Tap(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Length(5), 0u);

    // Held through the unblock: only the frames after it count, and they are enough to fire.
    PressOver(5);
    platform.RunFrames(3);
    EXPECT_EQ(raycaster->SelectedObject(), nullptr);
    BusSystem::CallInputUnblockEvent();
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 5);
    platform.Release();
    platform.RunFrames(1);
    EXPECT_EQ(events, OneShot);
    EXPECT_EQ(Length(5), 1u);
}

TEST_F(RaycasterTest, ShotAimsAtTheCellBelowTheColumnsLastTile) {
    struct Case {
        int column;
        int tiles;
        float landingY;
    };
    const Case cases[] = {{0, 0, 4.0f}, {8, 3, 1.0f}, {4, 8, -4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " holding " + std::to_string(c.tiles));
        for (int tile = 0; tile < c.tiles; ++tile) AddTile(c.column, 1);
        Tap(c.column);
        BusSystem::CallInputUnblockEvent();
        ASSERT_TRUE(platform.RunUntil([&] { return !checker->Calls.empty(); }, 2.0f));
        const Engine::Vector3 landed = checker->Calls.back().LastTilePosition;
        checker->Calls.clear();
        EXPECT_FLOAT_EQ(landed.x, GameBoard::BoardGeometry::ColumnX(c.column));
        EXPECT_FLOAT_EQ(landed.y, c.landingY);
    }
}

TEST_F(RaycasterTest, HitAreaWithoutLineIndexIsReportedAndFiresNothing) {
    Engine::SceneObject& stray = world.CreateObject("Stray hit area");
    stray.SetPosition({0.0f, 6.0f, 0.0f});
    stray.AddComponent<Engine::Physics::BoxCollider>(1.0f, 1.0f);
    Engine::LogCapture log;

    platform.Press(ScreenX(0.0f), ScreenY(6.0f));
    platform.RunFrames(1);
    platform.Release();
    platform.RunFrames(1);

    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("Stray hit area"));
}

}  // namespace
}  // namespace Src::Framework::InputSystem
