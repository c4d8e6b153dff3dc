#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "Session/GameSession.h"
#include "Session/ReplayDriver.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/UI/ScorePopups.h"
#include "Scenes/GameScene.h"
#include "OfflineSession.h"

namespace {

using Src::Framework::LoaderSystem::GameData;
using Src::Framework::Main::BusSystem;

// The real game scene, played with scripted taps in a data folder of its own.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }

    Session::ReplayResult Play(const GameData& level, const std::vector<int>& shots) {
        Session::GameSession game(App::Testing::OfflineSessionOptions(folder.Path()));
        App::Testing::StoreLevelsFromTheStart({level});

        Engine::Platform::Headless::HeadlessPlatform platform(game.World());
        Session::ReplayDriver driver(game.World(), platform);
        EXPECT_TRUE(driver.Start(Scenes::GameScene::Name));
        return driver.Play(shots, [this](const Session::ReplayTurn& turn) { turns.push_back(turn); });
    }

    Testing::TemporaryFolder folder;
    std::vector<Session::ReplayTurn> turns;
};

// Eight full columns of 2s and a ninth one tile short.
std::string AlmostFullBoardText() {
    std::string rows;
    for (int row = 0; row < 9; ++row) rows += row < 8 ? "222222222;" : "22222222x;";
    return rows;
}

TEST_F(GameSceneTest, AChainClearsTheBoardAndTheMovesLeftBecomeBonusPoints) {
    //   column 0: 5 8 5    The 8 shot under column 1's 2 makes ten with it and matches column 0's 8
    //   column 1: 2        beside it: three tiles go. Column 0's lower 5 slides up under the other 5,
    //                      and the board-wide check clears that pair.
    const GameData level("52;8;5;", 0, 2, 3, {8}, 0);  // level 3: every point counts three times
    const Session::ReplayResult result = Play(level, {1});
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_TRUE(turns[0].fired);
    EXPECT_EQ(result.result, "win");
    // Landing: 3 tiles x 3. First board-wide check: 2 tiles x 4 x 3. Two moves left: 2 x 100 x 3.
    EXPECT_EQ(result.score, 9 + 24 + 600);
    EXPECT_EQ(result.moves, 0);
}

TEST_F(GameSceneTest, RunningOutOfMovesLosesTheLevel) {
    const Session::ReplayResult result = Play(GameData("12;", 0, 0, 1, {5}, 0), {5});
    EXPECT_EQ(result.result, "lose");
    EXPECT_TRUE(BusSystem::IsLostByOutOfMove);
    EXPECT_EQ(result.moves, 0);
}

TEST_F(GameSceneTest, FillingTheLastCellLosesEvenWithMovesLeft) {
    const Session::ReplayResult result = Play(GameData(AlmostFullBoardText(), 0, 0, 5, {1}, 0), {8});
    EXPECT_EQ(result.result, "lose");
    EXPECT_FALSE(BusSystem::IsLostByOutOfMove);
    EXPECT_EQ(result.moves, 4);
    EXPECT_EQ(result.board.find('x'), std::string::npos);
}

TEST_F(GameSceneTest, ALevelIsPlayedWithTheKeysAloneAndEnterGoesOnToTheNextOne) {
    using Engine::Input::Key;
    Session::GameSession game(App::Testing::OfflineSessionOptions(folder.Path()));
    // The chain of the first test, then a level that is only opened.
    App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0), GameData("12;", 0, 7, 4, {5}, 0)});
    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    Session::ReplayDriver driver(game.World(), platform);
    ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));

    // The cursor comes up in the middle column and the first press already steps: three steps left
    // is column 1.
    for (Key key : {Key::Left, Key::Left, Key::Left, Key::Space}) {
        platform.TapKey(key);
        platform.RunFrames(1);
    }
    EXPECT_EQ(driver.Moves(), 2) << "one shot, one move";
    ASSERT_TRUE(platform.RunUntil([&] { return driver.Ended(); }, 10.0f));
    platform.RunSeconds(2.0f);
    EXPECT_EQ(driver.Score(), 9 + 24 + 600);

    platform.TapKey(Key::Enter);  // the win panel's Next
    platform.RunFrames(1);
    ASSERT_TRUE(platform.RunUntil([&] { return driver.Moves() == 4; }, 5.0f));
    EXPECT_EQ(Src::Framework::LoaderSystem::LevelFiles::ReadProgress().lastLevelNo, 1);
}

}  // namespace

namespace {

TEST_F(GameSceneTest, TheBoardsOpeningStaysInsideTheWindowAndBelowTheTopBar) {
    Session::GameSession game(App::Testing::OfflineSessionOptions(folder.Path()));
    App::Testing::StoreLevelsFromTheStart({GameData("52;8;5;", 0, 2, 3, {8}, 0)});
    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    Engine::World& world = game.World();
    world.LoadScene(Scenes::GameScene::Name);
    // The board is built on the scene's first frame and starts its opening at once.
    ASSERT_TRUE(platform.RunUntil([&] { return world.FindObject("Frame") != nullptr; }, 1.0f));

    const auto* camera = world.FindFirst<Engine::Render::Camera>();
    const Engine::SceneObject* frame = world.FindObject("Frame");
    const Engine::SceneObject* topBar = world.FindObject("Top Bar");
    ASSERT_TRUE(camera != nullptr && frame != nullptr && topBar != nullptr);
    const auto* frameSprite = frame->GetComponent<Engine::Render::Sprite>();
    const auto* barSprite = topBar->GetComponent<Engine::Render::Sprite>();
    const float halfViewWidth = static_cast<float>(world.ScreenWidth()) * 0.5f /
                                camera->PixelsPerUnit(world.ScreenWidth(), world.ScreenHeight());
    const float barBottom = topBar->Position().y - barSprite->Height() * 0.5f;
    float widest = 0.0f;
    for (int step = 0; step < 90; ++step) {  // the whole opening, and a little more
        const float halfWidth = frameSprite->Width() * frame->WorldScale().x * 0.5f;
        const float top = frame->Position().y + frameSprite->Height() * frame->WorldScale().y * 0.5f;
        widest = std::max(widest, halfWidth);
        EXPECT_LE(halfWidth, halfViewWidth) << "frame " << step;
        EXPECT_LE(top, barBottom) << "frame " << step;
        platform.RunFrames(1);
    }
    EXPECT_GT(widest, frameSprite->Width() * 0.5f) << "the opening still overshoots a little";
}

// What one turn showed in its score popups, and how long it took.
struct PopupRun {
    std::set<std::pair<std::string, std::string>> shown;  // "+N" and "Chain xK" ("" for none)
    int framesUntilTheNextNumber = 0;
    int score = 0;
};

int unblocks = 0;
void CountUnblock() { ++unblocks; }

PopupRun PlayOneTurnWatchingPopups(const std::filesystem::path& folder, bool withPopups) {
    using Src::Framework::UI::ScorePopups;
    Session::GameSession game(App::Testing::OfflineSessionOptions(folder));
    // The chain of the first test, and a 1 in the last column that keeps the level going.
    App::Testing::StoreLevelsFromTheStart({GameData("52xxxxxx1;8;5;", 0, 2, 3, {8}, 0)});
    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    Session::ReplayDriver driver(game.World(), platform);
    PopupRun run;
    if (!driver.Start(Scenes::GameScene::Name)) return run;
    auto* popups = game.World().FindFirst<ScorePopups>();
    if (popups == nullptr) return run;
    if (!withPopups) popups->Popups.clear();
    const std::vector<ScorePopups::Popup> watched = withPopups ? popups->Popups : std::vector<ScorePopups::Popup>{};

    unblocks = 0;
    BusSystem::InputUnblockEvent.Add(&CountUnblock);
    for (Engine::Input::Key key : {Engine::Input::Key::Left, Engine::Input::Key::Left, Engine::Input::Key::Left}) {
        platform.TapKey(key);
        platform.RunFrames(1);
    }
    platform.TapKey(Engine::Input::Key::Space);
    while (unblocks == 0 && run.framesUntilTheNextNumber < 600) {
        platform.RunFrames(1);
        ++run.framesUntilTheNextNumber;
        for (const ScorePopups::Popup& popup : watched) {
            if (!popup.Root->ActiveSelf()) continue;
            run.shown.emplace(popup.Amount->Text(), popup.Chain->Object().ActiveSelf() ? popup.Chain->Text() : "");
        }
    }
    platform.RunSeconds(2.0f);  // every point particle has arrived
    run.score = driver.Score();
    return run;
}

TEST_F(GameSceneTest, EachClearFloatsExactlyThePointsItAddsAndTheChainStepWithoutHoldingUpTheTurn) {
    const PopupRun shown = PlayOneTurnWatchingPopups(folder.Path(), true);
    // Landing: 3 tiles x 3. First board-wide check, the chain's second step: 2 tiles x 4 x 3.
    const std::set<std::pair<std::string, std::string>> expected = {{"+9", ""}, {"+24", "Chain x2"}};
    EXPECT_EQ(shown.shown, expected);
    EXPECT_EQ(shown.score, 9 + 24) << "the popups add up to what the score gained";

    BusSystem::ResetForTests();
    const PopupRun hidden = PlayOneTurnWatchingPopups(folder.Path(), false);
    EXPECT_EQ(hidden.score, shown.score);
    EXPECT_GT(shown.framesUntilTheNextNumber, 0);
    EXPECT_EQ(shown.framesUntilTheNextNumber, hidden.framesUntilTheNextNumber)
        << "the next number comes as soon with popups as without";
}

}  // namespace
