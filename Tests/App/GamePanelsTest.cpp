/*
 * Plays small levels through the real game scene and checks what the pause, win and lose panels
 * show, what gets stored and which scene comes next. Each test stores its own level list before
 * the scene starts; a ReplayDriver then starts or joins the scene and fires shots, while taps and
 * keys work the panels. Time moves only as the platform runs frames, so tests stop at chosen
 * moments, even halfway through a chain. The tests also set and read the static fields of
 * BusSystem, above all the two ad clocks that decide whether an interstitial is due.
 */
#include "Scenes/GamePanels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Session/ReplayDriver.h"
#include "Framework/GameBoard/BoardManager.h"
#include "Framework/LoaderSystem/BestScores.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/InputSystem/HintFinder.h"
#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/Main/Preferences.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Ads/HouseAdCard.h"
#include "Services/Ads/HouseAdNetwork.h"
#include "Services/Ads/ScriptedAdNetwork.h"
#include "Services/Analytics/RecordingAnalytics.h"
#include "OfflineGameFixture.h"

namespace {

using Services::Ads::AdFormat;
using Src::Framework::LoaderSystem::BestScores;
using Src::Framework::LoaderSystem::GameData;
using Src::Framework::LoaderSystem::LevelFiles;
using Src::Framework::Main::BusSystem;
using Src::Framework::UI::LosePanel;
using Src::Framework::UI::PausePanel;
using Src::Framework::UI::WinPanel;
using Engine::SceneObject;

// The real game scene with its panels, a scripted ad network that always fills, and scripted taps.
class GamePanelsTest : public App::Testing::OfflineGameWithAdsFixture {
protected:
    // A finger on the button, as a player would tap it.
    void Tap(const Engine::Render::Button& button) { TapAt(button.Object().Position()); }

    // A finger on a column, in the strip just below the board.
    void TapColumn(int column) { TapAt({Src::Framework::GameBoard::BoardGeometry::ColumnX(column), -4.9f, 0.0f}); }

    // Runs one frame after the key, which is enough for a panel to react, so callers check its
    // state on the very next line.
    void PressKey(Engine::Input::Key key) {
        platform->TapKey(key);
        platform->RunFrames(1);
    }

    // Looks the panel up again on each call. A scene load destroys the old panel, so a pointer
    // kept across a restart would point at an object that is gone.
    PausePanel* Pause() { return World().FindFirst<PausePanel>(); }

    // The hint's search runs on a thread of its own, so this waits in real time, a frame at a time.
    bool WaitForHint() {
        // A scene with no finder skips the wait loop and ends in false, the same answer as a
        // search that is still running when the wait gives up.
        const auto* finder = World().FindFirst<Src::Framework::InputSystem::HintFinder>();
        // The cap of 5000 rounds, each at least 1 ms long, keeps a search that never ends from
        // hanging the test. Frames run inside the loop so that the game goes on while the thread
        // works.
        for (int waited = 0; finder != nullptr && finder->IsSearching() && waited < 5000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            platform->RunFrames(1);
        }
        // A finished search still has to reach the panel or the glow, so some frames pass before
        // callers read either of them.
        platform->RunFrames(30);
        return finder != nullptr && !finder->IsSearching();
    }

    // The menu behind it, and a list of one level whose single shot, under column 1, clears the board
    // in a chain: that level started.
    void StartOneShotLevel(Session::ReplayDriver& driver) {
        // In the level below the arguments include level number 2, three moves and the single
        // number 8. Columns count from 0, so column 1 is the one with the 2 on top, beside the 8
        // of the second row. One shot wins and leaves two moves for the bonus.
        WithMenu();
        App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0)});
        // A failed ASSERT returns from this helper only, not from the test. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE, which stops the test as well.
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
    }

    // Gives null while no board exists, as in the menu or between two scenes. Conditions passed to
    // RunUntil test for null before they read the level.
    const Src::Framework::GameBoard::BoardManager* Board() {
        return World().FindFirst<Src::Framework::GameBoard::BoardManager>();
    }
};

// The two levels carry the numbers 2 and 7, so that the arrival of the second can be told from its
// number alone.
TEST_F(GamePanelsTest, AWonLevelShowsItsPointsAndNextLeadsThroughAnInterstitialToTheNextLevel) {
    // One shot clears the first level (see the game scene's own test); the second is never touched.
    App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0), GameData("12;", 0, 7, 4, {5}, 0)});
    // The driver is made before the scene is loaded; Start loads it and reports whether the level
    // became playable.
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
    const Session::ReplayResult result = driver.Play({1}, [](const Session::ReplayTurn&) {});
    ASSERT_EQ(result.result, "win");
    platform->RunSeconds(2.0f);

    // Found once and kept, which holds only until Next is tapped: the scene is replaced after
    // that, and nothing below reads the panel again.
    const WinPanel* win = World().FindFirst<WinPanel>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->WinPanelRoot->ActiveInHierarchy());
    EXPECT_EQ(win->PointsText->Text(), "Points: " + std::to_string(result.score));
    EXPECT_TRUE(win->Star3->ActiveInHierarchy());
    // Progress follows the position in the stored list, not the level number: winning the first
    // level, whose number is 2, stores 1.
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 1);

    // Long enough since the app started for an interstitial.
    BusSystem::InterstitialShownTime = 100.0f;
    // A recent reward holds an interstitial back too, as the revive test shows, so both clocks are
    // set to 100 rather than just the interstitial's own.
    BusSystem::RewardedVideoShownTime = 100.0f;
    Tap(*win->NextButton);
    ASSERT_TRUE(
        platform->RunUntil([this] { return Board() != nullptr && Board()->CurrentLevel().LevelNo == 7; }, 5.0f));
    EXPECT_EQ(network.ShowCount(AdFormat::Interstitial), 1);
    // Showing the ad starts its clock again from 0. The value is compared with 1 rather than 0
    // because frames have run since.
    EXPECT_LT(BusSystem::InterstitialShownTime, 1.0f);
    // This is the zero-based position of the second level, although that level's own number is 7.
    EXPECT_EQ(BusSystem::currentLevelNum, 1);
}

// Follows one level through both losses. With a single move, one shot that leaves the 1 and the 2
// standing is enough to lose, and the revive then adds five moves.
TEST_F(GamePanelsTest, ALossByMovesIsRevivedOnceAndTheSecondLossOffersOnlyRetry) {
    App::Testing::StoreLevelsFromTheStart({GameData("12;", 0, 0, 1, {5}, 0)});
    Session::ReplayDriver first(World(), *platform);
    ASSERT_TRUE(first.Start(Scenes::GameScene::Name));
    ASSERT_EQ(first.Play({5}, [](const Session::ReplayTurn&) {}).result, "lose");
    platform->RunSeconds(1.0f);

    const LosePanel* lose = World().FindFirst<LosePanel>();
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(lose->LosePanelRoot->ActiveInHierarchy());
    ASSERT_TRUE(lose->IsReviveOffered());

    // Play after the revive is a new stretch of turns for the driver.
    Session::ReplayDriver second(World(), *platform);
    // Taken before the revive is tapped, so the comparison below shows that the revive adds moves
    // and leaves the tiles alone.
    const std::string boardAtLoss = second.EncodedBoard();
    Tap(*lose->AddMovesButton);
    platform->RunSeconds(1.0f);
    EXPECT_FALSE(lose->LosePanelRoot->ActiveInHierarchy());
    EXPECT_EQ(second.Moves(), 5);
    EXPECT_EQ(World().FindObject("Moves")->GetComponent<Engine::Render::TextLabel>()->Text(), "5");
    EXPECT_EQ(second.EncodedBoard(), boardAtLoss);

    // Five shots use up exactly the five added moves, 5 - 5 = 0. With fewer shots the level would
    // still be running and there would be no second loss to look at.
    const Session::ReplayResult again = second.Play({5, 5, 5, 5, 5}, [](const Session::ReplayTurn&) {});
    ASSERT_EQ(again.result, "lose");
    EXPECT_EQ(again.moves, 0);
    platform->RunSeconds(1.0f);
    ASSERT_TRUE(lose->LosePanelRoot->ActiveInHierarchy());
    EXPECT_FALSE(lose->IsReviveOffered());
    ASSERT_TRUE(lose->RetryButtonAlone->Object().ActiveInHierarchy());

    // The reference becomes empty once the old board is destroyed. Waiting for any board at all
    // would succeed at once on the old one, before the retry had done anything.
    const Engine::Ref<const Src::Framework::GameBoard::BoardManager> boardBefore = Board();
    Tap(*lose->RetryButtonAlone);
    ASSERT_TRUE(platform->RunUntil([this, boardBefore] { return boardBefore.IsEmpty() && Board() != nullptr; }, 5.0f));
    platform->RunSeconds(1.0f);
    // The same level again, from its stored layout and with its own moves.
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 0);
    // One move, not five: the retry goes back to the level's own count and drops what the revive
    // gave. The same driver can still be asked, because it reads whatever scene the world now
    // holds.
    EXPECT_EQ(second.Moves(), 1);
    // Ten characters are the nine columns of the first row and its semicolon, with x for an empty
    // cell. The 5 shot earlier is gone from the row.
    EXPECT_EQ(second.EncodedBoard().substr(0, 10), "12xxxxxxx;");
    // Under 20 s since the reward: no interstitial on the way.
    EXPECT_EQ(network.ShowCount(AdFormat::Interstitial), 0);
    // The one rewarded ad is the revive's; neither the second loss nor the retry showed another.
    EXPECT_EQ(network.ShowCount(AdFormat::Rewarded), 1);
}

TEST_F(GamePanelsTest, FromTheMenuALevelIsWonAndNextOpensTheFollowingOne) {
    WithMenu();
    App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0), GameData("12;", 0, 7, 4, {5}, 0)});
    World().LoadScene(Scenes::MenuScene::Name);
    platform->RunSeconds(1.0f);

    SceneObject* play = World().FindObject("Play Button");
    ASSERT_NE(play, nullptr);
    Tap(*play->GetComponent<Engine::Render::Button>());
    // The Play button has already begun loading the scene, so the driver joins it with
    // WaitUntilPlayable. Start would load the scene itself and bypass the button under test.
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.WaitUntilPlayable());
    EXPECT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
    ASSERT_EQ(driver.Play({1}, [](const Session::ReplayTurn&) {}).result, "win");
    platform->RunSeconds(2.0f);

    const WinPanel* win = World().FindFirst<WinPanel>();
    ASSERT_NE(win, nullptr);
    Tap(*win->NextButton);
    ASSERT_TRUE(
        platform->RunUntil([this] { return Board() != nullptr && Board()->CurrentLevel().LevelNo == 7; }, 5.0f));
}

// Stops the level between two steps of a chain, compares board, score and clock over five seconds
// of pause, then lets the chain finish and checks that the total is unchanged.
TEST_F(GamePanelsTest, APauseMidChainFreezesTheLevelAndResumingEndsItAsWithoutThePause) {
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    ASSERT_NE(Pause(), nullptr);
    EXPECT_TRUE(Pause()->PauseButton->Interactable);

    // The column is tapped by hand because driver.Play hands back a finished result, while this
    // test has to step in before the chain is over.
    TapColumn(1);
    platform->RunSeconds(0.3f);  // the landing has matched; the columns have not closed up yet
    ASSERT_FALSE(driver.Ended());
    PressKey(Engine::Input::Key::Escape);
    ASSERT_TRUE(Pause()->IsPaused());
    EXPECT_TRUE(World().IsGamePaused());
    EXPECT_TRUE(Pause()->PausePanelRoot->ActiveInHierarchy());
    // Read after the pause has taken hold. The count-up tests see this board cleared within five
    // seconds of the shot, so a level that kept running would show a change over the wait that
    // follows.
    const std::string board = driver.EncodedBoard();
    const int score = driver.Score();
    const float pacing = BusSystem::InterstitialShownTime;

    platform->RunSeconds(5.0f);
    EXPECT_EQ(driver.EncodedBoard(), board);
    EXPECT_EQ(driver.Score(), score);
    EXPECT_FLOAT_EQ(BusSystem::InterstitialShownTime, pacing) << "the level's pacing clocks stop too";
    EXPECT_FALSE(driver.Ended());
    EXPECT_FLOAT_EQ(Pause()->ViewHolder->LocalScale().x, 1.0f) << "the panel itself has grown in meanwhile";

    PressKey(Engine::Input::Key::Escape);  // Resume is the pause panel's cancel
    EXPECT_FALSE(Pause()->IsPaused());
    ASSERT_TRUE(platform->RunUntil([&] { return driver.Ended(); }, 10.0f));
    platform->RunSeconds(2.0f);
    EXPECT_FALSE(Pause()->PausePanelRoot->ActiveInHierarchy()) << "faded out and hidden";
    // The chain scores 9 and then 24, and the two moves left of three bring 600, which makes 633.
    // A step lost or repeated across the pause would change the sum.
    EXPECT_EQ(driver.Score(), 9 + 24 + 600) << "the same chain and bonus as without a pause";

    // The level is over: no pause now, and Escape goes to the win panel's Menu.
    EXPECT_FALSE(Pause()->PauseButton->Interactable);
    PressKey(Engine::Input::Key::Escape);
    ASSERT_TRUE(platform->RunUntil([this] { return World().ActiveSceneName() == Scenes::MenuScene::Name; }, 5.0f));
    EXPECT_FALSE(World().IsGamePaused());
}

// Tries every way into the pause that this test can reach, keys, button and direct call, while
// leftover moves are being turned into points.
TEST_F(GamePanelsTest, NoPauseDuringTheBonusCountUpSoTheWinIsAlwaysStored) {
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    TapColumn(1);
    // The board is clear with two moves left; the count-up has turned the first of them into points.
    ASSERT_TRUE(platform->RunUntil([&] { return driver.Moves() == 1; }, 5.0f));
    // Together with the move count this places the test inside the count-up: three moves, two
    // after the shot, one after the first is paid out, and the level not yet ended.
    ASSERT_FALSE(driver.Ended());
    EXPECT_FALSE(Pause()->PauseButton->Interactable);

    PressKey(Engine::Input::Key::Escape);
    PressKey(Engine::Input::Key::Back);
    Tap(*Pause()->PauseButton);
    // Called directly as well, because a button that cannot be pressed would by itself stop the
    // tap above. The refusal has to lie in Pause too.
    Pause()->Pause();
    EXPECT_FALSE(Pause()->IsPaused());
    EXPECT_FALSE(World().IsGamePaused());
    EXPECT_FALSE(Pause()->PausePanelRoot->ActiveInHierarchy());
    // Restart and Menu need a pause first; asked for anyway, they leave nothing.
    Pause()->Restart();
    Pause()->Menu();
    // Asked before another frame runs, while a load requested by either call would still be
    // waiting to be carried out.
    EXPECT_FALSE(World().IsSceneLoadPending());

    ASSERT_TRUE(platform->RunUntil([&] { return driver.Ended(); }, 5.0f));
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 1);
    EXPECT_TRUE(World().FindFirst<WinPanel>()->WinPanelRoot->ActiveInHierarchy());
}

// Closing the window or the tab is the one way out during the count-up: the win is stored when it
// is decided, and the end of the count-up moves the progress on no further.
TEST_F(GamePanelsTest, TheWinIsStoredBeforeTheCountUpSoClosingTheGameThenKeepsIt) {
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    TapColumn(1);
    ASSERT_TRUE(platform->RunUntil([&] { return driver.Moves() == 1; }, 5.0f));
    ASSERT_FALSE(driver.Ended());
    // Read while the count-up is still going on. The same value is read again after the end, so a
    // win counted twice would show up as 2.
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 1);

    ASSERT_TRUE(platform->RunUntil([&] { return driver.Ended(); }, 5.0f));
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 1);
    ASSERT_EQ(BestScores::Read().size(), 1u);
    // The entry for the first level equals the score after the count-up, so the bonus for unused
    // moves is part of the best score.
    EXPECT_EQ(BestScores::Read()[0], driver.Score());
}

// Changes the switches in one place and reads them in the other, across two scene loads, so that a
// panel holding a state of its own would be noticed.
TEST_F(GamePanelsTest, ThePausePanelsSwitchesAreTheMenusSoundAndVibrationPreferences) {
    using Src::Framework::LoaderSystem::MenuController;
    using Src::Framework::Main::Preferences;
    // A button shows its state through a child named On or Off. A missing child counts as not
    // shown, so a renamed picture fails the test instead of crashing it.
    const auto shows = [](const Engine::Render::Button& button, const char* picture) {
        const SceneObject* shown = button.Object().FindChild(picture);
        return shown != nullptr && shown->ActiveInHierarchy();
    };
    WithMenu();
    App::Testing::StoreLevelsFromTheStart({GameData("12;", 0, 0, 4, {5}, 0)});
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
    Tap(*Pause()->PauseButton);
    ASSERT_TRUE(Pause()->IsPaused());
    platform->RunSeconds(0.5f);
    EXPECT_TRUE(shows(*Pause()->SoundButton, "On"));
    EXPECT_TRUE(shows(*Pause()->VibrationButton, "On"));

    Tap(*Pause()->SoundButton);
    EXPECT_TRUE(shows(*Pause()->SoundButton, "Off"));
    EXPECT_FALSE(BusSystem::IsAudioOn);
    // The fallback passed here is 1, so reading 0 proves that the tap wrote the preference. An
    // absent key would have given 1.
    EXPECT_EQ(Preferences::GetInt(MenuController::AudioKey, 1), 0);
    Tap(*Pause()->VibrationButton);
    EXPECT_TRUE(shows(*Pause()->VibrationButton, "Off"));
    EXPECT_FALSE(BusSystem::IsVibrationOn);
    EXPECT_EQ(Preferences::GetInt(MenuController::VibrationKey, 1), 0);
    EXPECT_TRUE(Pause()->IsPaused()) << "a switch does not resume the level";

    // The menu shows both switches off, and turning sound back on there shows in the next pause.
    Tap(*Pause()->MenuButton);
    ASSERT_TRUE(platform->RunUntil([this] { return World().ActiveSceneName() == Scenes::MenuScene::Name; }, 5.0f));
    platform->RunSeconds(1.0f);
    const auto* menu = World().FindFirst<MenuController>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->SoundOff->ActiveInHierarchy());
    EXPECT_TRUE(menu->VibrationOff->ActiveInHierarchy());
    Tap(*World().FindObject("Sound Button")->GetComponent<Engine::Render::Button>());
    EXPECT_TRUE(BusSystem::IsAudioOn);

    // Starting the game again from the menu builds a new pause panel, so what it shows must come
    // from the shared settings. Sound comes back on while vibration stays off, which shows that
    // the two do not affect each other.
    Session::ReplayDriver again(World(), *platform);
    ASSERT_TRUE(again.Start(Scenes::GameScene::Name));
    Tap(*Pause()->PauseButton);
    platform->RunSeconds(0.5f);
    EXPECT_TRUE(shows(*Pause()->SoundButton, "On"));
    EXPECT_TRUE(shows(*Pause()->VibrationButton, "Off"));
    EXPECT_FALSE(BusSystem::IsVibrationOn);
}

TEST_F(GamePanelsTest, ComingBackToAGameOutOfSightPausesARunningLevelButNotAnEndedOne) {
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    ASSERT_NE(Pause(), nullptr);
    platform->RunFrames(3);
    EXPECT_FALSE(Pause()->IsPaused()) << "nothing pauses a level the player never left";

    // Raises by hand the flag for a return from the background. One frame is enough for the pause
    // panel to act on it and for the flag to be cleared.
    World().SetReturnedFromBackground(true);
    platform->RunFrames(1);
    ASSERT_TRUE(Pause()->IsPaused());
    EXPECT_TRUE(World().IsGamePaused());
    EXPECT_TRUE(Pause()->PausePanelRoot->ActiveInHierarchy());
    EXPECT_FALSE(World().ReturnedFromBackground()) << "the return is told for one frame only";

    PressKey(Engine::Input::Key::Escape);  // Resume
    EXPECT_FALSE(Pause()->IsPaused());
    platform->RunFrames(3);
    EXPECT_FALSE(Pause()->IsPaused()) << "the return does not pause again by itself";

    // Plays the same level to its end, so that the second return meets a finished level.
    TapColumn(1);
    ASSERT_TRUE(platform->RunUntil([&] { return driver.Ended(); }, 10.0f));
    World().SetReturnedFromBackground(true);
    platform->RunFrames(1);
    EXPECT_FALSE(Pause()->IsPaused()) << "an ended level stays on its end panel";
}

TEST_F(GamePanelsTest, RestartLeavesAsRetryAndMenuAsTheWinPanelsCancelInterstitialIncluded) {
    struct Case {
        const char* what;
        bool restart;
        bool interstitialDue;
        const char* scene;
    };
    // Covers both buttons with and without an interstitial due. The scene reached must depend on
    // the button alone, never on whether an ad came in between.
    const Case cases[] = {
        {"Restart, no interstitial due", true, false, Scenes::GameScene::Name},
        {"Restart through an interstitial", true, true, Scenes::GameScene::Name},
        {"Menu, no interstitial due", false, false, Scenes::MenuScene::Name},
        {"Menu through an interstitial", false, true, Scenes::MenuScene::Name},
    };
    WithMenu();
    App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0)});
    // The network's count is not cleared between cases, so this keeps the running total expected
    // of it: 0, 1, 1 and 2 after the four cases.
    int interstitials = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session::ReplayDriver driver(World(), *platform);
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
        // Set after the scene has started and before the button is tapped: 100 makes an
        // interstitial due, 0 makes both the last interstitial and the last reward look just
        // shown.
        const float clock = c.interstitialDue ? 100.0f : 0.0f;
        BusSystem::InterstitialShownTime = clock;
        BusSystem::RewardedVideoShownTime = clock;
        Tap(*Pause()->PauseButton);
        ASSERT_TRUE(Pause()->IsPaused());
        const Engine::Ref<const Src::Framework::GameBoard::BoardManager> boardBefore = Board();
        Tap(c.restart ? *Pause()->RestartButton : *Pause()->MenuButton);
        // Waits only for the old board to go. Waiting for a new one as well would never succeed in
        // the Menu cases, where the next scene has no board.
        ASSERT_TRUE(platform->RunUntil([&] { return boardBefore.IsEmpty(); }, 5.0f));
        EXPECT_EQ(World().ActiveSceneName(), c.scene);
        EXPECT_EQ(BusSystem::IsGameScene, c.restart);
        EXPECT_FALSE(World().IsGamePaused());
        if (c.interstitialDue) ++interstitials;
        EXPECT_EQ(network.ShowCount(AdFormat::Interstitial), interstitials);
        EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 0) << "leaving a level stores nothing";
    }
}

// Eight full columns of 2s and a ninth one tile short.
std::string AlmostFullBoard() {
    std::string rows;
    // Gives 80 tiles on 81 cells; the x is the last cell of column 8. The lose panel test shoots a
    // 1 into that column, which fills the board with four of its five moves unused.
    for (int row = 0; row < 9; ++row) rows += row < 8 ? "222222222;" : "22222222x;";
    return rows;
}

TEST_F(GamePanelsTest, TheLosePanelSaysWhyAndClosesUpItsButtonsWithoutTheRevive) {
    struct Case {
        const char* what;
        GameData level;
        int shot;
        const char* reason;
        bool revive;
    };
    // The order matters: the case with the revive comes first because the second case is measured
    // against the positions it leaves behind.
    const Case cases[] = {
        {"out of moves, with the revive", GameData("12;", 0, 0, 1, {5}, 0), 5, LosePanel::OutOfMovesText, true},
        {"a full board with moves left", GameData(AlmostFullBoard(), 0, 0, 5, {1}, 0), 8, LosePanel::BoardFullText,
         false},
    };
    // These four are filled in by the first case and only read in the second.
    float reviveTop = 0.0f;
    float step = 0.0f;
    float cardBottomWithRevive = 0.0f;
    float cardTopWithRevive = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App::Testing::StoreLevelsFromTheStart({c.level});
        Session::ReplayDriver driver(World(), *platform);
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
        ASSERT_EQ(driver.Play({c.shot}, [](const Session::ReplayTurn&) {}).result, "lose");
        platform->RunSeconds(1.0f);
        const LosePanel* lose = World().FindFirst<LosePanel>();
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(lose->ReasonText->Text(), c.reason);
        ASSERT_EQ(lose->IsReviveOffered(), c.revive);
        const float cancel = lose->CancelButton->Object().LocalPosition().y;
        ASSERT_TRUE(lose->Card);
        const float cardMiddle = lose->Card->Object().LocalPosition().y;
        // The position is the card's middle, so each edge lies half a height away. With a middle
        // of 0 and a height of 6 the edges are 3 and -3. A card one unit shorter with the same top
        // has its middle at 0.5 and its bottom at -2.
        const float cardTop = cardMiddle + lose->Card->Height() * 0.5f;
        const float cardBottom = cardMiddle - lose->Card->Height() * 0.5f;
        if (c.revive) {
            const float top = lose->AddMovesButton->Object().LocalPosition().y;
            const float middle = lose->RetryButtonWithAddMoves->Object().LocalPosition().y;
            step = top - middle;
            EXPECT_GT(step, 0.0f);
            // The three buttons are evenly spaced: revive at the top, Retry one step lower, Menu
            // two steps lower.
            EXPECT_FLOAT_EQ(middle - cancel, step);
            reviveTop = top;
            cardTopWithRevive = cardTop;
            cardBottomWithRevive = cardBottom;
        } else {
            const float retry = lose->RetryButtonAlone->Object().LocalPosition().y;
            // With the top place at t and a step of s, the buttons stood at t, t - s and t - 2s.
            // Without the revive, Retry stands at t and Menu at t - s, so Menu has moved up by one
            // step.
            EXPECT_FLOAT_EQ(retry - cancel, step) << "the same step as with the revive";
            EXPECT_FLOAT_EQ(retry, reviveTop) << "Retry takes the revive's place: no hole above it";
            EXPECT_FLOAT_EQ(cardTop, cardTopWithRevive) << "the title and the reason stay where they were";
            EXPECT_FLOAT_EQ(cardBottom, cardBottomWithRevive + step) << "the card ends a step sooner below Menu";
        }
        World().LoadScene(Scenes::GameScene::Name);  // a fresh scene for the next case
        platform->RunFrames(1);
    }
}

// Uses the house network, whose ad is a card drawn in the game's own world, to check that the card
// can count down and be closed while the level beneath it stays paused.
TEST_F(GamePanelsTest, TheHouseInterstitialAfterARestartCountsDownAndClosesOverThePausedLevel) {
    Services::Ads::HouseAdNetwork house;
    Services::Ads::AdNetwork::SetCurrent(&house);
    // The unit has to be one the house network knows, and both are set before the level starts so
    // that the interstitial is loaded from there.
    BusSystem::interstitial_ad = Services::Ads::HouseAdNetwork::InterstitialUnit;
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    platform->RunSeconds(1.0f);  // the interstitial has loaded
    BusSystem::InterstitialShownTime = 100.0f;
    BusSystem::RewardedVideoShownTime = 100.0f;

    PressKey(Engine::Input::Key::Escape);
    ASSERT_TRUE(Pause()->IsPaused());
    const Engine::Ref<const Src::Framework::GameBoard::BoardManager> boardBefore = Board();
    Tap(*Pause()->RestartButton);
    ASSERT_TRUE(platform->RunUntil([this] { return World().FindFirst<Services::Ads::HouseAdCard>() != nullptr; }, 1.0f));
    EXPECT_TRUE(World().IsGamePaused()) << "the level stays still under the card";
    ASSERT_TRUE(platform->RunUntil(
        [this] { return World().FindFirst<Services::Ads::HouseAdCard>()->IsClosable(); }, 5.0f))
        << "the card's countdown runs on the real clock";
    PressKey(Engine::Input::Key::Back);  // closes the card, as on a phone
    // The restart goes through only after the card has closed: the old board is gone and a new one
    // stands in its place.
    ASSERT_TRUE(platform->RunUntil([&] { return boardBefore.IsEmpty() && Board() != nullptr; }, 5.0f));
    EXPECT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
    EXPECT_FALSE(World().IsGamePaused());
    Services::Ads::AdNetwork::SetCurrent(&network);
}

// The hint looks at the level as it stands, lights a column that wins, and is counted; the column it
// lights really wins when shot, and asking changed neither score nor moves.
TEST_F(GamePanelsTest, HintLightsAWinningColumnIsCountedAndLeavesTheScoreAlone) {
    WithMenu();
    // Two levels: a hint in the second one names its own position.
    App::Testing::StoreLevels({GameData("12;", 0, 0, 4, {5}, 0), GameData("52;8;5;", 0, 2, 3, {8}, 0)}, 1);
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
    Services::Analytics::RecordingAnalytics analytics;
    Services::Analytics::Analytics::SetCurrent(&analytics);
    const auto* finder = World().FindFirst<Src::Framework::InputSystem::HintFinder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->LitColumn(), -1);

    Tap(*Pause()->PauseButton);
    // Cleared after the pause and just before the hint, since the recorded events are compared
    // below as a complete list and earlier ones would break the match.
    analytics.Clear();
    Tap(*Pause()->HintButton);
    ASSERT_TRUE(WaitForHint());
    EXPECT_FALSE(Pause()->IsPaused()) << "a sure win goes straight back to the game";
    const int column = finder->LitColumn();
    // No lit column is reported as -1, so 0 already stands for a real column, the leftmost one.
    ASSERT_GE(column, 0);
    ASSERT_TRUE(finder->Glow->Object().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(finder->Glow->Object().Position().x, Src::Framework::GameBoard::BoardGeometry::ColumnX(column));
    EXPECT_EQ(driver.Score(), 0);
    EXPECT_EQ(driver.Moves(), 3);
    // The level is given as its zero-based position, 1 for the second in the list, and not as its
    // own number, which is 2.
    const std::vector<Services::Analytics::RecordingAnalytics::Event> counted = {
        {"hint_used", {{"level", 1}}}};
    EXPECT_EQ(analytics.Events(), counted);

    EXPECT_EQ(driver.Play({column}, [](const Session::ReplayTurn&) {}).result, "win");
    EXPECT_FALSE(finder->Glow->Object().ActiveInHierarchy()) << "the light goes with the shot";
    Services::Analytics::Analytics::SetCurrent(nullptr);
}

TEST_F(GamePanelsTest, HintSaysPlainlyWhenNoWinIsLeftOrNoneWasFoundAndOffersRestart) {
    struct Case {
        const char* what;
        GameData level;
        std::uint64_t budget;
        const char* text;
        bool restartOffered;
    };
    // In the first case the search can rule out a win, so Restart is offered. In the second a
    // budget of 3 runs out before the search knows either way, so the panel must not claim that
    // the level is lost.
    const Case cases[] = {
        // The 1 clears nothing, and one more number cannot take both the 4 and the 1.
        {"no win left", GameData("4;", 0, 0, 2, {1}, 0), Src::Framework::GameBoard::Rules::HintSearch::DefaultBudget,
         PausePanel::NoWinText, true},
        {"budget spent", GameData("9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;", 0, 0, 11, {5, 2, 5, 1, 2}, 0), 3,
         PausePanel::NotFoundText, false},
    };
    WithMenu();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        App::Testing::StoreLevelsFromTheStart({test.level});
        Session::ReplayDriver driver(World(), *platform);
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
        // Each start of the scene brings a new finder, so the budget is set again for each case,
        // after the start and before the hint is asked for.
        World().FindFirst<Src::Framework::InputSystem::HintFinder>()->PositionBudget = test.budget;
        Tap(*Pause()->PauseButton);
        Tap(*Pause()->HintButton);
        ASSERT_TRUE(WaitForHint());
        // A sure win closes the panel, but here there is a message to read, so the level stays
        // paused.
        ASSERT_TRUE(Pause()->IsPaused());
        EXPECT_EQ(Pause()->HintText->Text(), test.text);
        EXPECT_EQ(World().FindFirst<Src::Framework::InputSystem::HintFinder>()->LitColumn(), -1);
        // Exactly one of Restart and Resume is the main button, the one that Enter presses, so the
        // offer also changes what the key does.
        EXPECT_EQ(Pause()->RestartButton->IsMain, test.restartOffered);
        EXPECT_EQ(Pause()->RestartOffer->ActiveSelf(), test.restartOffered);
        EXPECT_EQ(Pause()->ResumeButton->IsMain, !test.restartOffered);
        if (!test.restartOffered) continue;
        // Enter now restarts the level.
        const Engine::Ref<const Src::Framework::GameBoard::BoardManager> boardBefore = Board();
        PressKey(Engine::Input::Key::Enter);
        ASSERT_TRUE(platform->RunUntil([&] { return boardBefore.IsEmpty() && Board() != nullptr; }, 5.0f));
        EXPECT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
    }
}

// Mid-turn the board is still moving: no search starts, nothing is counted, and the panel says when.
TEST_F(GamePanelsTest, HintWaitsForTheNextNumberWhenPausedMidTurn) {
    Session::ReplayDriver driver(World(), *platform);
    ASSERT_NO_FATAL_FAILURE(StartOneShotLevel(driver));
    Services::Analytics::RecordingAnalytics analytics;
    Services::Analytics::Analytics::SetCurrent(&analytics);
    TapColumn(1);
    // The same moment as in the pause test: the shot has matched, but the columns have not closed
    // up yet.
    platform->RunSeconds(0.3f);
    PressKey(Engine::Input::Key::Escape);
    ASSERT_TRUE(Pause()->IsPaused());
    analytics.Clear();
    Tap(*Pause()->HintButton);
    EXPECT_EQ(Pause()->HintText->Text(), PausePanel::NotNowText);
    // Checked right after the tap without waiting, because a refused hint must not start the
    // search thread at all.
    EXPECT_FALSE(World().FindFirst<Src::Framework::InputSystem::HintFinder>()->IsSearching());
    EXPECT_TRUE(analytics.Events().empty());
    Services::Analytics::Analytics::SetCurrent(nullptr);
}

}  // namespace
