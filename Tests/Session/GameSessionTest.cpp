/*
 * Starts whole game sessions without a window and checks what ends up in their data folders. A
 * session is configured, put on the menu scene and run frame by frame until the stored level list
 * has grown to the expected length. The levels come from a database file, a local test server or
 * the shipped document, and follow the built-in ones. Further tests cover a data folder from an
 * older game and a folder that cannot be written. BusSystem holds static state that the sessions
 * change, so it is reset around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/MenuScene.h"
#include "Services/Database/DatabaseTestServer.h"

namespace {

using Src::Framework::Main::BusSystem;

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { BusSystem::ResetForTests(); }
    void TearDown() override { BusSystem::ResetForTests(); }

    // A database document with three levels of its own.
    std::filesystem::path WriteDatabase() {
        const auto path = databaseFolder.Path() / "database.json";
        std::ofstream(path) << R"({"all_levels":{"levels":[
            {"encodedLevel":"11;","boardNumber":0,"levelNo":0,"remainingMoves":3,"presetNumbers":[1],"levelOfHardness":0},
            {"encodedLevel":"22;","boardNumber":0,"levelNo":1,"remainingMoves":3,"presetNumbers":[2],"levelOfHardness":0},
            {"encodedLevel":"33;","boardNumber":0,"levelNo":2,"remainingMoves":3,"presetNumbers":[3],"levelOfHardness":0}]},
            "ad_ids":{"interstitial_threshold_time":55,"rewarded_video_threshold_time":25}})";
        return path;
    }

    // Runs menu frames in real time until the level list holds `count` levels, or 5 s have passed.
    static std::size_t RunUntilStored(Engine::Platform::Headless::HeadlessPlatform& platform, std::size_t count) {
        // Returns the last count seen, which may be short after a timeout or above the wanted
        // number. Callers that compare for equality therefore also notice surplus levels.
        std::size_t stored = 0;
        for (int attempt = 0; attempt < 500 && stored < count; ++attempt) {
            platform.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Reading throws while there is no usable list yet. That counts as zero levels, so the
            // wait goes on.
            try {
                stored = Src::Framework::LoaderSystem::LevelFiles::ReadLevelList().levels.size();
            } catch (const std::exception&) {
                stored = 0;
            }
        }
        return stored;
    }

    // The game on its menu, in this test's data folder, loading with the given configuration.
    struct MenuSession {
        // The order matters: the configuration is applied before the menu is loaded, so that the
        // menu loads with it, and the platform is built on the game's world before any frame runs.
        // The loading time is cut to 0.1 s whatever the caller passed, to keep the tests short.
        MenuSession(const std::filesystem::path& dataDirectory, Session::Configuration configuration)
            : game(Options(dataDirectory)) {
            configuration.loadingSeconds = 0.1f;
            game.Apply(configuration);
            platform.emplace(game.World());
            game.World().LoadScene(Scenes::MenuScene::Name);
        }

        // Static because the constructor calls it to initialise the game, before the rest of the
        // session exists.
        static Session::SessionOptions Options(const std::filesystem::path& dataDirectory) {
            Session::SessionOptions options;
            options.dataDirectory = dataDirectory;
            options.writeLogFile = false;
            return options;
        }

        // Declared before the platform, so it is destroyed after it: the platform was built on
        // this game's world.
        Session::GameSession game;
        std::optional<Engine::Platform::Headless::HeadlessPlatform> platform;
    };

    static Session::Configuration ReadingFrom(const std::string& database) {
        Session::Configuration configuration;
        configuration.database = database;
        return configuration;
    }

    Testing::TemporaryFolder dataFolder;
    Testing::TemporaryFolder databaseFolder;
};

TEST_F(GameSessionTest, TheMenuStoresTheDatabaseLevelsAfterTheBuiltInOnesAndAppliesItsAdSettings) {
    MenuSession session(dataFolder.Path(), ReadingFrom(WriteDatabase().string()));

    // Taken from the game itself, so the test holds however many built-in levels there are. It is
    // also the position of the first database level.
    const std::size_t builtIn = Scenes::BuiltInLevels::Load().size();
    EXPECT_EQ(RunUntilStored(*session.platform, builtIn + 3), builtIn + 3);
    const auto levels = Src::Framework::LoaderSystem::LevelFiles::ReadLevelList().levels;
    EXPECT_EQ(levels[builtIn].encodedLevel, "11;");
    EXPECT_EQ(levels.back().encodedLevel, "33;");
    EXPECT_FLOAT_EQ(BusSystem::InterstitialThresholdTime, 55.0f);
    EXPECT_FLOAT_EQ(BusSystem::RewardedVideoThresholdTime, 25.0f);
}

TEST_F(GameSessionTest, AHostedAddressThatCannotBeUsedFallsBackToTheShippedDocument) {
    // Set up before the session, since the warning is expected by the time its constructor has
    // returned.
    Engine::LogCapture log;
    Session::Configuration configuration = ReadingFrom("http://levels.example.com/tenshot");  // plain http
    configuration.databaseToken = "secret-token-123";
    MenuSession session(dataFolder.Path(), configuration);

    EXPECT_TRUE(log.Contains("The hosted level database cannot be used"));
    const std::size_t builtIn = Scenes::BuiltInLevels::Load().size();
    // The test fixes no size for the shipped document. It waits for 30 further levels or the
    // timeout, and asks only that some have been added.
    EXPECT_GT(RunUntilStored(*session.platform, builtIn + 30), builtIn);
    // The token is part of the refused configuration and must not show up in any line, least of
    // all in the one about the refusal.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-token-123"), std::string::npos) << line.text;
}

// Builds a level list whose entries can be told apart: level k is encoded as k + 1 followed by
// "1;", so three levels read "11;", "21;" and "31;".
std::string LevelsJson(int count) {
    std::string levels;
    for (int k = 0; k < count; ++k) {
        levels += std::string(k ? "," : "") + R"({"encodedLevel":")" + std::to_string(k + 1) + R"(1;","levelNo":)" +
                  std::to_string(k) + R"(,"remainingMoves":3,"presetNumbers":[1]})";
    }
    return R"({"levels":[)" + levels + "]}";
}

TEST_F(GameSessionTest, AHostedDatabaseDeliversLevelsAndDeliversThemAgainWhenTheNodeChanges) {
    Testing::DatabaseTestServer server;
    // The stream opens with the whole node at path "/", and a plain read of the node gives the
    // same two levels, so both ways of asking agree.
    server.Stream("/all_levels.json", {"event: put\ndata: {\"path\":\"/\",\"data\":" + LevelsJson(2) + "}\n\n"});
    server.AnswerReads("/all_levels.json", LevelsJson(2));
    // The other nodes answer null: they exist for the client but hold nothing.
    server.Answer("/ad_ids.json", 200, "null");
    server.Answer("/topics/announcement.json", 200, "null");

    MenuSession session(dataFolder.Path(), ReadingFrom(server.BaseUrl()));

    const std::size_t builtIn = Scenes::BuiltInLevels::Load().size();
    EXPECT_EQ(RunUntilStored(*session.platform, builtIn + 2), builtIn + 2);

    // The node grows on the server: the stream says so, and the new level is stored after the others.
    server.AnswerReads("/all_levels.json", LevelsJson(3));
    // The event names just the third level, at index 2, and carries only part of it. The answer to
    // reads was changed first, so a read prompted by this event already finds all three levels in
    // full.
    server.Send("event: put\ndata: {\"path\":\"/levels/2\",\"data\":{\"encodedLevel\":\"31;\"}}\n\n");
    EXPECT_EQ(RunUntilStored(*session.platform, builtIn + 3), builtIn + 3);
    EXPECT_EQ(Src::Framework::LoaderSystem::LevelFiles::ReadLevelList().levels.back().encodedLevel, "31;");
}

// A player of the older game: its 20 built-in and 32 database levels stored, 25 of them won. After the
// update and the first download, the levels won stay as they were, and from the next level on the
// player gets the game's current levels, the built-in ones and the shipped database's. Progress stays.
TEST_F(GameSessionTest, AnOlderDataFolderGetsTheCurrentLevelsFromItsNextLevelOn) {
    using Src::Framework::LoaderSystem::GameData;
    using Src::Framework::LoaderSystem::JsonLevelConfig;
    using Src::Framework::LoaderSystem::LevelFiles;
    const std::filesystem::path older = std::filesystem::path(TENSHOT_TEST_DATA_DIR) / "older-data-folder";
    // Copied, because the session rewrites the level list and the test data must stay as it is for
    // the next run.
    for (const char* name : {LevelFiles::LevelListName, LevelFiles::ProgressName}) {
        std::filesystem::copy_file(older / name, dataFolder.Path() / name);
    }
    const auto readText = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::vector<GameData> before =
        JsonLevelConfig::FromJson(Engine::Storage::JsonValue::Parse(readText(older / LevelFiles::LevelListName))).levels;
    const std::string progress = readText(older / LevelFiles::ProgressName);
    const std::filesystem::path database = std::filesystem::path(TENSHOT_DATA_DIR) / "database.json";
    // Built-in levels first and the database's after them, the order in which the menu stores
    // them.
    std::vector<GameData> current = Scenes::BuiltInLevels::Load();
    for (const GameData& level : JsonLevelConfig::FromJson(
             Engine::Storage::JsonValue::Parse(readText(database)).Get("all_levels")).levels) {
        current.push_back(level);
    }
    // Positions 0 to 24 are won, so position 25 is the next level and the first that may change.
    // The 52 stored levels are the 20 built-in and 32 database ones.
    constexpr std::size_t Won = 25;
    ASSERT_EQ(before.size(), 52u);
    ASSERT_GE(current.size(), 200u);
    // The update changed the levels ahead of the player, or this test would show nothing.
    ASSERT_NE(before[Won], current[Won]);

    MenuSession session(dataFolder.Path(), ReadingFrom(database.string()));
    // The old list has 52 levels and the new one at least 200, so the old one cannot end this wait
    // early.
    ASSERT_EQ(RunUntilStored(*session.platform, current.size()), current.size());

    const std::vector<GameData> after = LevelFiles::ReadLevelList().levels;
    for (std::size_t position = 0; position < after.size(); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(after[position], position < Won ? before[position] : current[position]);
    }
    EXPECT_EQ(readText(dataFolder.Path() / LevelFiles::ProgressName), progress) << "progress stays";
}

// The window plays on in a folder where nothing can be saved and tells the player where; every other
// run stops at once, since it would only lose what it does.
TEST_F(GameSessionTest, AFolderThatCannotBeWrittenIsToldToTheWindowAndRefusedElsewhere) {
    Testing::TemporaryFolder temporary;
    std::filesystem::path readOnly = "/sys";  // takes no new file even from the superuser
    // An ordinary user is held off by a folder without the write permission. The superuser passes
    // over permission bits, so that case needs the system folder instead.
    if (geteuid() != 0) {
        readOnly = temporary.Path() / "read-only";
        std::filesystem::create_directories(readOnly);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    Engine::LogCapture log;
    Session::SessionOptions options;
    options.dataDirectory = readOnly;
    options.writeLogFile = false;
    EXPECT_THROW(Session::GameSession{options}, Engine::Storage::StorageError);

    // The only option that changes, so it alone turns the exception into a session that can
    // describe its problem.
    options.playWithoutSaving = true;
    const Session::GameSession window(options);
    EXPECT_NE(window.SaveProblem().find(readOnly.string()), std::string::npos) << window.SaveProblem();

    Session::SessionOptions writable;
    // This folder does not exist yet, and a session that can create it has no problem to report.
    writable.dataDirectory = temporary.Path() / "play";
    writable.writeLogFile = false;
    EXPECT_TRUE(Session::GameSession(writable).SaveProblem().empty());
    // Gives the owner full rights again before the temporary folder is cleaned up. For the
    // superuser the folder was never made, and the error code keeps that from throwing.
    std::error_code ignored;
    std::filesystem::permissions(temporary.Path() / "read-only", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

}  // namespace
