/*
 * Tests the arrow that shows a new player where to shoot first. The levels are stored before the
 * game scene starts, a ReplayDriver starts the scene and fires the shot, and the guide is then
 * asked for its column and arrow. A shown column of -1 stands for no guide.
 */
#include "Framework/UI/FirstLevelGuide.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "Session/ReplayDriver.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Framework/LoaderSystem/LevelChoice.h"
#include "Framework/Main/Preferences.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/GameScene.h"
#include "OfflineGameFixture.h"

namespace {

using Src::Framework::LoaderSystem::GameData;
using Src::Framework::LoaderSystem::LevelChoice;
using Src::Framework::Main::Preferences;
using Src::Framework::UI::FirstLevelGuide;

class FirstLevelGuideTest : public App::Testing::OfflineGameFixture {
protected:
    // The level list as a new player's first start writes it: the built-in levels.
    static void StoreBuiltIn(int lastLevelNo) { StoreLevels(Scenes::BuiltInLevels::Load(), lastLevelNo); }

    // Looked up on each call, because every Start loads the scene again and a kept reference could
    // point at the old guide. The scene must hold a guide, as the result is not checked.
    const FirstLevelGuide& Guide() { return *game->World().FindFirst<FirstLevelGuide>(); }
};

// The first shot of the first built-in level's winning shots, as the level designers' tool found them.
int FirstStoredShot() {
    std::ifstream file(std::string(TENSHOT_TEST_DATA_DIR) + "/built_in_solutions.json");
    return nlohmann::json::parse(file).at("solutions").at(0).at(0).get<int>();
}

TEST_F(FirstLevelGuideTest, PointsAtTheFirstWinningShotUntilItIsFiredAndNeverAgain) {
    StoreBuiltIn(0);
    Session::ReplayDriver driver(game->World(), *platform);
    ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
    const int column = FirstStoredShot();
    ASSERT_EQ(Guide().ShownColumn(), column);
    ASSERT_TRUE(Guide().Arrow->ActiveSelf());
    EXPECT_FLOAT_EQ(Guide().Arrow->Position().x, Src::Framework::GameBoard::BoardGeometry::ColumnX(column));
    // Time alone must not hide the arrow, so two seconds pass without a tap.
    platform->RunSeconds(2.0f);
    EXPECT_TRUE(Guide().Arrow->ActiveSelf()) << "it waits for the shot";

    // One shot may win the level or leave it unfinished; only a loss would spoil the checks that
    // follow.
    ASSERT_NE(driver.Play({column}, [](const Session::ReplayTurn&) {}).result, "lose");
    EXPECT_FALSE(Guide().Arrow->ActiveSelf());
    EXPECT_EQ(Guide().ShownColumn(), -1);
    // This stored mark outlasts the scene, which lets the second start below know that the guide
    // has been shown.
    EXPECT_EQ(Preferences::GetInt(FirstLevelGuide::ShownKey, 0), 1);

    // The same first level again, still not won: no guide.
    Session::ReplayDriver again(game->World(), *platform);
    // Needs the new driver: the first one still has `started` set from its own run and might not
    // wait for this scene.
    ASSERT_TRUE(again.Start(Scenes::GameScene::Name));
    EXPECT_EQ(Guide().ShownColumn(), -1);
    EXPECT_FALSE(Guide().Arrow->ActiveSelf());
}

TEST_F(FirstLevelGuideTest, OnlyANewPlayersFirstLevelWithStoredShotsHasIt) {
    struct Case {
        const char* what;
        int lastLevelNo;
        bool replay;
        bool levelOfItsOwn;  // a first level that ships no stored shots
    };
    // Each case breaks one condition: the first has stored shots but a player past level 0, the
    // second a new player but a level without stored shots.
    const Case cases[] = {
        {"a player who has won a level replays the first", 3, true, false},
        {"a first level without stored shots", 0, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.levelOfItsOwn) {
            StoreLevels({GameData("12;", 0, 0, 4, {9}, 0)}, 0);
        } else {
            StoreBuiltIn(test.lastLevelNo);
        }
        // Chosen before Start, as the scene picks its level while it loads.
        if (test.replay) LevelChoice::Replay(0);
        Session::ReplayDriver driver(game->World(), *platform);
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
        EXPECT_EQ(Guide().ShownColumn(), -1);
        EXPECT_FALSE(Guide().Arrow->ActiveSelf());
        // The choice outlives the scene, so it is dropped here to keep the replay of level 0 out
        // of the next case.
        LevelChoice::Clear();
    }
}

}  // namespace
