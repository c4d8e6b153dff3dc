/*
 * Tests the path from input to shot: a held pointer or a keyboard cursor selects a column, and a
 * release or a shoot key fires into it. All tests run on the shared aiming scene and judge the
 * outcome by the selected column, the bus events and the column lengths. A shot blocks input, so a
 * test that fires more than once has to raise the unblock event in between. Releases that must not
 * shoot are kept in a table, where each entry prepares the scene and places the pointer in its own
 * way.
 */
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

// What the scene's event list holds after exactly one shot, in order.
const std::vector<std::string> OneShot = {"DecreaseMove", "InputBlock"};

TEST_F(RaycasterTest, DragFromColumnTwoToSixFiresIntoSix) {
    PressOver(2);
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 2);
    MoveOver(6);
    // The selection changes only when a frame runs, so each pointer move is followed by one before
    // it is checked.
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 6);
    EXPECT_TRUE(events.empty()) << "nothing is fired while the pointer is held";

    platform.Release();
    platform.RunFrames(1);

    EXPECT_EQ(raycaster->SelectedObject(), nullptr);
    EXPECT_EQ(events, OneShot);
    // Column 2 stays empty although the press began there: the column under the pointer at the end
    // decides.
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
    // Runs after the scene's own setup, so a case can pause, reload or end a level that has
    // already started.
    GetParam().arrange(*this);
    // Taken after the arrangement, so the nine tiles of the full column belong to the baseline and
    // only a tile added by a shot would show.
    const std::size_t before = Length(4);

    GetParam().press(*this);
    platform.RunFrames(1);
    platform.Release();
    platform.RunFrames(1);

    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Length(4), before);
    // Nothing was fired earlier in this test, so the shot tile must still be null.
    EXPECT_EQ(shootManager->InstantiatedNumber(), nullptr);
    EXPECT_EQ(raycaster->SelectedObject(), nullptr);
}

// The points at world y 6 and -6 lie outside the hit areas, which end at 4.5 and -4.5. The full
// column holds nine tiles, one for each row, so there is no cell left to land in.
const NoShotCase NoShotCases[] = {
    {"OffTheBoard", [](AimingScene&) {}, [](AimingScene& s) { s.platform.Press(s.ScreenX(0.0f), s.ScreenY(6.0f)); }},
    {"DraggedOffTheBoard", [](AimingScene&) {},
     [](AimingScene& s) {
         // The frame after the press selects column 4, so the pointer leaves the board with an aim
         // already made, and that aim has to be dropped.
         s.PressOver(4);
         s.platform.RunFrames(1);
         s.platform.MoveTo(s.ScreenX(0.0f), s.ScreenY(-6.0f));
     }},
    {"OverAFullColumn", [](AimingScene& s) { s.Fill(4, {1, 2, 3, 4, 6, 7, 8, 9, 1}); },
     [](AimingScene& s) { s.PressOver(4); }},
    {"PressBeganOnAButton",
     [](AimingScene& s) { s.world.CreateObject("PauseButton").AddComponent<Engine::Render::Button>(1.0f, 1.0f); },
     [](AimingScene& s) { s.platform.Press(s.ScreenX(0.0f), s.ScreenY(0.0f)); }},
    {"ReleasedOffTheBoardRightAfterAHeldFrameOverAColumn", [](AimingScene&) {},
     [](AimingScene& s) {
         s.PressOver(4);
         s.platform.RunFrames(1);
         s.platform.MoveTo(s.ScreenX(0.0f), s.ScreenY(-6.0f));  // let go there before the next frame
     }},
    {"WhileTheGameIsPaused", [](AimingScene& s) { s.world.SetGamePaused(true); },
     [](AimingScene& s) { s.PressOver(4); }},
    {"BeforeTheLevelStarts", [](AimingScene&) { BusSystem::CallGameLoadEvent(); },
     [](AimingScene& s) { s.PressOver(4); }},
    {"AfterTheLevelEnded", [](AimingScene&) { BusSystem::CallGameEndEvent(false); },
     [](AimingScene& s) { s.PressOver(4); }},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Releases, RaycasterNoShotTest, ::testing::ValuesIn(NoShotCases),
                         [](const ::testing::TestParamInfo<NoShotCase>& info) { return std::string(info.param.name); });

TEST_F(RaycasterTest, EachShotRaisesDecreaseMoveThenInputBlockOnce) {
    Tap(1);
    EXPECT_EQ(events, OneShot);
    // The first shot blocked input. Without the unblock the second tap would be ignored and the
    // list would stay at two entries.
    BusSystem::CallInputUnblockEvent();
    Tap(7);
    const std::vector<std::string> twoShots = {"DecreaseMove", "InputBlock", "DecreaseMove", "InputBlock"};
    EXPECT_EQ(events, twoShots);
}

TEST_F(RaycasterTest, InputIsIgnoredFromTheShotUntilTheUnblock) {
    Tap(3);
    // Drops the first shot's events, so whatever appears next can only come from the tap made
    // while input is blocked.
    events.clear();
    Tap(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Length(5), 0u);

    // Held through the unblock: only the frames after it count, and they are enough to fire.
    PressOver(5);
    // The pointer is held for three frames while input is blocked, and none of them may select the
    // column.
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

// The expected height is 4 minus the number of tiles present: 4 - 0 = 4, 4 - 3 = 1 and 4 - 8 = -4.
// The last of these is the bottom row.
TEST_F(RaycasterTest, ShotAimsAtTheCellBelowTheColumnsLastTile) {
    struct Case {
        int column;
        int tiles;
        float landingY;
    };
    const Case cases[] = {{0, 0, 4.0f}, {8, 3, 1.0f}, {4, 8, -4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " holding " + std::to_string(c.tiles));
        // Each case uses a column of its own, so the tiles left by earlier cases do not change the
        // row it lands in.
        for (int tile = 0; tile < c.tiles; ++tile) AddTile(c.column, 1);
        Tap(c.column);
        BusSystem::CallInputUnblockEvent();
        // The recorder is called at the landing, so waiting for a call is waiting for the tile to
        // arrive. The limit of two seconds turns a tile that never lands into a failure.
        ASSERT_TRUE(platform.RunUntil([&] { return !checker->Calls.empty(); }, 2.0f));
        const Engine::Vector3 landed = checker->Calls.back().LastTilePosition;
        // The wait above looks for a non-empty list, so it has to be emptied or the next case
        // would go on before its own tile has landed.
        checker->Calls.clear();
        EXPECT_FLOAT_EQ(landed.x, GameBoard::BoardGeometry::ColumnX(c.column));
        EXPECT_FLOAT_EQ(landed.y, c.landingY);
    }
}

TEST_F(RaycasterTest, TheKeysMoveACursorOverTheColumnsAndShootIntoIt) {
    using Engine::Input::Key;
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        int cursor;  // the column previewed afterwards
        int firedInto;  // -1: nothing fired
    };
    // The cursor starts from the middle column, 4. D, D, A, A, A visits 5, 6, 5, 4 and 3, so Up
    // fires into 3. Six Lefts reach 0 after four and stay there for the other two.
    const Case cases[] = {
        {"a first Right steps right of the middle at once", {Key::Right}, 5, -1},
        {"a first Left steps left of the middle at once", {Key::Left}, 3, -1},
        {"a shot key first does not shoot blind", {Key::Space}, 4, -1},
        {"right twice, then Space", {Key::Right, Key::Right, Key::Space}, -1, 6},
        {"D and A move too, Up shoots", {Key::D, Key::D, Key::A, Key::A, Key::A, Key::Up}, -1, 3},
        {"the cursor stops at the left edge", {Key::Left, Key::Left, Key::Left, Key::Left, Key::Left, Key::Left,
                                               Key::Enter}, -1, 0},
        {"and at the right edge", {Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right,
                                   Key::Enter}, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, and the cursor otherwise comes back where the last case left
        // it. Hiding it makes the next first key start from the middle again.
        raycaster->KeyboardAim->Hide();
        events.clear();
        std::vector<std::size_t> before;
        // Tiles fired by earlier cases stay on the board, so each case compares against its own
        // starting lengths.
        for (int column = 0; column < 9; ++column) before.push_back(Length(column));
        Keys(c.keys);
        // After a shot the expected value is -1, because input is blocked and no column is
        // selected until the unblock.
        EXPECT_EQ(SelectedColumn(), c.cursor);
        if (c.cursor >= 0) {
            EXPECT_TRUE(beam->Object().ActiveSelf()) << "the keys' aim shows the pointer's preview";
            EXPECT_FLOAT_EQ(beam->Object().Position().x, GameBoard::BoardGeometry::ColumnX(c.cursor));
        }
        EXPECT_EQ(events, c.firedInto >= 0 ? OneShot : std::vector<std::string>{});
        for (int column = 0; column < 9; ++column) {
            const std::size_t added = column == c.firedInto ? 1u : 0u;
            EXPECT_EQ(Length(column), before[static_cast<std::size_t>(column)] + added) << "column " << column;
        }
        if (c.firedInto >= 0) {
            // The landing is awaited before the unblock, and the frame after it is what lets the
            // cursor appear again.
            ASSERT_TRUE(platform.RunUntil([&] { return !checker->Calls.empty(); }, 2.0f));
            checker->Calls.clear();
            BusSystem::CallInputUnblockEvent();
            platform.RunFrames(1);
            EXPECT_EQ(SelectedColumn(), c.firedInto) << "the cursor comes back where it was for the next shot";
        }
    }
}

TEST_F(RaycasterTest, ThePointerAndTheKeysNeverFireTwiceForOneAim) {
    using Engine::Input::Key;
    // Brings the cursor up in column 5, so both an active keyboard aim and a pointer exist when
    // the pointer goes down over 6.
    Keys({Key::Right});
    PressOver(6);
    platform.TapKey(Key::Space);
    platform.RunFrames(1);
    EXPECT_EQ(SelectedColumn(), 6) << "a held pointer takes the aim over";
    EXPECT_TRUE(events.empty()) << "and the keys do not shoot under it";

    platform.Release();
    // The release and the Space key fall into the same frame. Each could fire alone, but only one
    // shot into the pointer's column may result.
    platform.TapKey(Key::Space);
    platform.RunFrames(1);
    EXPECT_EQ(events, OneShot);
    EXPECT_EQ(Length(6), 1u);
    EXPECT_EQ(Length(4), 0u);

    BusSystem::CallInputUnblockEvent();
    events.clear();
    // This Space only shows the cursor. It appears in the middle column 4, not in 5 where the keys
    // had left it nor in 6 where the pointer fired.
    Keys({Key::Space});
    EXPECT_TRUE(events.empty()) << "after the pointer, the keys bring their cursor up again first";
    EXPECT_EQ(SelectedColumn(), 4);
}

TEST_F(RaycasterTest, HitAreaWithoutLineIndexIsReportedAndFiresNothing) {
    Engine::SceneObject& stray = world.CreateObject("Stray hit area");
    // At y 6 the box spans 5.5 to 6.5, clear of the column areas below, so the press can hit only
    // this object.
    stray.SetPosition({0.0f, 6.0f, 0.0f});
    stray.AddComponent<Engine::Physics::BoxCollider>(1.0f, 1.0f);
    // Created before the press, so it is already listening when the raycaster reports the object
    // by name.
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
