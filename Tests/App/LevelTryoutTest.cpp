/*
 * Checks how a level file given to try out is read, stored and played. Read turns text and a
 * position into levels or a one-line problem; Store then puts them where the game scene finds
 * them, which has to happen after the session is set up and before the scene starts. The last test
 * goes through the whole play command and compares the player's folder before and after. BusSystem
 * holds state shared by the process, so the tests that play reset it on both sides.
 */
#include "App/LevelTryout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Session/GameSession.h"
#include "App/PlayCommand.h"
#include "Session/ReplayDriver.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"
#include "OfflineSession.h"

namespace {

using Src::Framework::Main::BusSystem;

// levelNo counts from 0 while the position given to Read counts from 1, so position 2 picks the
// level with levelNo 1.
constexpr const char* TwoLevels =
    R"({"levels": [{"encodedLevel": "11;", "levelNo": 0, "remainingMoves": 3, "presetNumbers": [9]},
                   {"encodedLevel": "x7;", "levelNo": 1, "remainingMoves": 4, "presetNumbers": [3]}]})";

TEST(LevelTryoutTest, ReadsAListADatabaseDocumentOrOneLevelAndRefusesTheRestInOneLine) {
    struct Case {
        const char* name;
        std::string text;
        int position;
        int levels;           // levels read, or -1 for a refusal
        const char* problem;  // part of the refusal's line
    };
    // The list holds two levels, so position 2 is the last one accepted and position 3 is refused
    // by number. Success gives back the whole list, not just the chosen level.
    const Case cases[] = {
        {"a level list", TwoLevels, 2, 2, ""},
        {"a database document", std::string(R"({"all_levels": )") + TwoLevels + "}", 1, 2, ""},
        {"one level", R"({"encodedLevel": "5;", "remainingMoves": 2})", 1, 1, ""},
        {"past the end of the list", TwoLevels, 3, -1, "no level 3; the file holds 2"},
        {"an empty list", R"({"levels": []})", 1, -1, "no level 1; the file holds 0"},
        {"not JSON", "{levels", 1, -1, "not a usable level file"},
        {"something else", R"({"name": "x"})", 1, -1, "neither a level list"},
        {"a broken level string", R"({"encodedLevel": "5?;"})", 1, -1, "may hold only digits"},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), 1, -1, "not a usable level file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto levels = App::LevelTryout::Read(c.text, c.position, problem);
        if (c.levels < 0) {
            EXPECT_FALSE(levels.has_value());
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos);
        } else {
            // An assertion rather than an expectation, because the next line reads through the
            // optional.
            ASSERT_TRUE(levels.has_value()) << problem;
            EXPECT_EQ(static_cast<int>(levels->levels.size()), c.levels);
        }
    }
}

TEST(LevelTryoutTest, TheGameSceneOpensOnTheChosenLevelOfTheList) {
    BusSystem::ResetForTests();
    Testing::TemporaryFolder folder;
    {
        // The inner block destroys driver, platform and session, in that order, before the final
        // reset. The first two were built on the session's world and must not outlive it.
        Session::GameSession game(App::Testing::OfflineSessionOptions(folder.Path()));
        std::string problem;
        const auto levels = App::LevelTryout::Read(TwoLevels, 2, problem);
        ASSERT_TRUE(levels.has_value()) << problem;
        // Takes the same position as Read, again counted from 1.
        App::LevelTryout::Store(*levels, 2);

        Engine::Platform::Headless::HeadlessPlatform platform(game.World());
        Session::ReplayDriver driver(game.World(), platform);
        ASSERT_TRUE(driver.Start(Scenes::GameScene::Name));
        // The second level: one 7 in column 1, four moves.
        EXPECT_EQ(driver.EncodedBoard().substr(0, 10), "x7xxxxxxx;");
        EXPECT_EQ(driver.Moves(), 4);
    }
    BusSystem::ResetForTests();
}

TEST(LevelTryoutTest, TryingALevelOutLeavesThePlayersFolderAlone) {
    BusSystem::ResetForTests();
    Testing::TemporaryFolder player;
    const std::filesystem::path progress = player.Path() / "level_system";
    // The temporary stream closes the file here, so the game finds the complete text.
    std::ofstream(progress) << R"({"lastLevelNo": 7, "lastLevelOfHardness": 0})";
    App::PlayOptions options;
    options.dataDirectory = player.Path().string();
    options.headless = true;
    // Makes the run end by itself; otherwise Run would have no frame limit to stop at.
    options.exitAfterFrames = 60;
    options.levelFileText = TwoLevels;
    options.levelPosition = 2;
    EXPECT_EQ(App::PlayCommand::Run(options), 0);

    std::ifstream stored(progress);
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    // Compared as text, so even rewriting the same values with other spacing would fail.
    EXPECT_EQ(text, R"({"lastLevelNo": 7, "lastLevelOfHardness": 0})");
    // The tried levels must not be left behind as the player's own list.
    EXPECT_FALSE(std::filesystem::exists(player.Path() / "preset_levels"));
    BusSystem::ResetForTests();
}

}  // namespace
