/*
 * Drives the levels screen through the running menu and game scenes: opening it, listing reached
 * levels with their best scores, scrolling, dragging, choosing and closing. Each test stores
 * levels and a progress number first, then opens the screen, since the list is judged against what
 * is stored. Input goes through the headless platform and takes effect only when frames are run.
 * Once a level opens, a ReplayDriver waits until it is playable and fires the shots.
 */
#include "Framework/UI/LevelsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Session/ReplayDriver.h"
#include "Framework/GameBoard/BoardManager.h"
#include "Framework/LoaderSystem/BestScores.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/UI/WinPanel.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"
#include "OfflineGameFixture.h"

namespace {

using Src::Framework::LoaderSystem::BestScores;
using Src::Framework::LoaderSystem::GameData;
using Src::Framework::LoaderSystem::LevelFiles;
using Src::Framework::UI::LevelsPanel;

// The real menu and game scenes, offline, with scripted taps, wheel turns and keys.
class LevelsScreenTest : public App::Testing::OfflineGameWithAdsFixture {
protected:
    // The base fixture goes first, because WithMenu builds on what it sets up.
    void SetUp() override {
        OfflineGameWithAdsFixture::SetUp();
        WithMenu();
    }

    LevelsPanel& OpenLevels() {
        World().LoadScene(Scenes::MenuScene::Name);
        // Gives the menu a second of frames to be ready before its button is looked up and tapped.
        platform->RunSeconds(1.0f);
        TapAt(World().FindObject("Levels Button")->Position());
        LevelsPanel* panel = World().FindFirst<LevelsPanel>();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsOpen());
        return *panel;
    }

    // Finds a row by the name it displays, not by its index, because a few rows serve the whole
    // list. Inactive rows are passed over, and null means that the position is not on show.
    const LevelsPanel::Row* RowShowing(const LevelsPanel& panel, int position) {
        for (const LevelsPanel::Row& row : panel.Rows) {
            if (row.Object->ActiveSelf() && row.Name->Text() == LevelsPanel::NameText(position)) return &row;
        }
        return nullptr;
    }

    int PlayedLevelNo() {
        const auto* board = World().FindFirst<Src::Framework::GameBoard::BoardManager>();
        // -1 stands for a scene without a board, so the function can be polled while one level
        // gives way to the next.
        return board != nullptr ? board->CurrentLevel().LevelNo : -1;
    }
};

// One shot under the 2 at column 1 clears the board; each level numbers itself by its position.
GameData OneShotLevel(int levelNo) { return GameData("52;8;5;", 0, levelNo, 3, {8}, 0); }

TEST_F(LevelsScreenTest, ListsTheReachedLevelsAndReplaysOnesWonWithoutMovingTheProgress) {
    // Progress 2 means that levels 0 and 1 are won, level 2 is next and level 3 is not yet
    // reached.
    StoreLevels({OneShotLevel(0), OneShotLevel(1), OneShotLevel(2), OneShotLevel(3)}, 2);
    BestScores::Record(0, 100);
    // Set higher than the later win on this level scores, to show that a record is not lowered;
    // the 100 on level 0 is there to be beaten.
    BestScores::Record(1, 99999);

    LevelsPanel& panel = OpenLevels();
    ASSERT_EQ(panel.LevelCount(), 3) << "the two won and the one the progress names; not the fourth";
    EXPECT_EQ(panel.Chosen(), 2);
    ASSERT_NE(RowShowing(panel, 0), nullptr);
    EXPECT_EQ(RowShowing(panel, 0)->Best->Text(), "Best 100");
    EXPECT_EQ(RowShowing(panel, 1)->Best->Text(), "Best 99999");
    EXPECT_EQ(RowShowing(panel, 2)->Best->Text(), "Next");
    EXPECT_EQ(RowShowing(panel, 3), nullptr);

    TapAt(RowShowing(panel, 0)->Object->Position());
    Session::ReplayDriver first(World(), *platform);
    ASSERT_TRUE(first.WaitUntilPlayable());
    EXPECT_EQ(PlayedLevelNo(), 0);
    const Session::ReplayResult won = first.Play({1}, [](const Session::ReplayTurn&) {});
    ASSERT_EQ(won.result, "win");
    platform->RunSeconds(2.0f);
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 2) << "a replay never moves the progress";
    EXPECT_EQ(BestScores::Read()[0], won.score);
    ASSERT_GT(won.score, 100);

    // Next plays the following level again, and after that the one the progress names.
    const auto* win = World().FindFirst<Src::Framework::UI::WinPanel>();
    // Level 0 was just replayed, so Next leads to 1, also won before, and then to 2, the one that
    // moves the progress.
    const std::vector<int> next = {1, 2};
    for (const int levelNo : next) {
        SCOPED_TRACE(levelNo);
        win->NextButton->Click();
        // The old board still carries the previous number, so this cannot succeed before the new
        // level is loaded.
        ASSERT_TRUE(platform->RunUntil([&] { return PlayedLevelNo() == levelNo; }, 5.0f));
        Session::ReplayDriver driver(World(), *platform);
        ASSERT_TRUE(driver.WaitUntilPlayable());
        ASSERT_EQ(driver.Play({1}, [](const Session::ReplayTurn&) {}).result, "win");
        platform->RunSeconds(2.0f);
        // Looked up again for each level, because the panel found before belonged to the scene
        // that Next has replaced.
        win = World().FindFirst<Src::Framework::UI::WinPanel>();
    }
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 3) << "the level the progress named was won";
    EXPECT_EQ(BestScores::Read()[1], 99999) << "a lower score keeps the best";
}

TEST_F(LevelsScreenTest, TenThousandLevelsScrollByWheelKeysAndDragWithAFewRows) {
    std::vector<GameData> levels;
    for (int level = 0; level < 10000; ++level) levels.emplace_back("1;", 0, level, 5, std::vector<int>{9}, 0);
    // Progress at the last of the 10,000 levels makes the whole list reachable and opens it at its
    // end.
    StoreLevels(levels, 9999);
    LevelsPanel& panel = OpenLevels();
    ASSERT_EQ(panel.LevelCount(), 10000);
    EXPECT_NE(RowShowing(panel, 9999), nullptr) << "opened at the level the progress names";
    // One row more than fits, so that a list scrolled by part of a row still fills the view.
    EXPECT_EQ(panel.Rows.size(), static_cast<std::size_t>(panel.VisibleRows + 1));
    EXPECT_EQ(World().FindAll<LevelsPanel>().size(), 1u);

    const float end = panel.List().offset;
    platform->Scroll(2.0f);  // away from the user: up the list
    platform->RunFrames(1);
    // The offset grows down the list, so scrolling up by two wheel steps takes away twice
    // WheelRows rows of height.
    EXPECT_FLOAT_EQ(panel.List().offset, end - 2.0f * LevelsPanel::WheelRows * LevelsPanel::RowHeight);

    platform->TapKey(Engine::Input::Key::PageUp);
    platform->RunFrames(1);
    // The choice is still counted from 9999: the wheel moved the view but not the chosen level.
    EXPECT_EQ(panel.Chosen(), 9999 - panel.VisibleRows);
    platform->TapKey(Engine::Input::Key::Down);
    platform->RunFrames(1);
    EXPECT_EQ(panel.Chosen(), 10000 - panel.VisibleRows);

    // A drag moves the list by as much as the finger, and plays nothing.
    const float before = panel.List().offset;
    // The finger goes from 4.5 to 1.5 units below the top of the list, which is 3 units up, so the
    // offset must grow by 3.
    const Engine::Vector3 from = OnScreen({panel.ListX, panel.ListTop - 4.5f, 0.0f});
    const Engine::Vector3 to = OnScreen({panel.ListX, panel.ListTop - 1.5f, 0.0f});
    platform->Press(from.x, from.y);
    // A frame between press, move and release lets the panel see a drag rather than a single tap.
    platform->RunFrames(1);
    platform->MoveTo(to.x, to.y);
    platform->RunFrames(1);
    platform->Release();
    platform->RunFrames(2);
    // The tolerance allows for rounding on the way from world units to screen positions and back.
    EXPECT_NEAR(panel.List().offset, before + 3.0f, 0.01f);
    EXPECT_EQ(World().ActiveSceneName(), Scenes::MenuScene::Name);

    // Enter plays the chosen level, one won before.
    const int chosen = panel.Chosen();
    platform->TapKey(Engine::Input::Key::Enter);
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.WaitUntilPlayable());
    // Taken before Enter was pressed, so this compares with the choice the player saw.
    EXPECT_EQ(PlayedLevelNo(), chosen);
}

TEST_F(LevelsScreenTest, EscapeClosesTheScreenAndPlayStillPlaysTheProgress) {
    StoreLevels({OneShotLevel(0), OneShotLevel(1), OneShotLevel(2)}, 1);
    LevelsPanel& panel = OpenLevels();
    platform->TapKey(Engine::Input::Key::Escape);
    platform->RunFrames(1);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(World().IsQuitRequested()) << "Escape closed the screen, not the game";
    TapAt(World().FindObject("Play Button")->Position());
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.WaitUntilPlayable());
    // Play follows the stored progress, whatever the levels screen showed before it was closed.
    EXPECT_EQ(PlayedLevelNo(), 1);
}

}  // namespace
