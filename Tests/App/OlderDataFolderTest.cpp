#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Scenes/BuiltInLevels.h"

namespace {

using Src::Framework::LoaderSystem::GameData;
using Src::Framework::LoaderSystem::GameStorage;
using Src::Framework::LoaderSystem::JsonLevelConfig;
using Src::Framework::LoaderSystem::LevelFiles;
using Src::Framework::LoaderSystem::LevelLoader;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<GameData> ListOf(const std::string& text) {
    return JsonLevelConfig::FromJson(Engine::Storage::JsonValue::Parse(text)).levels;
}

// A player of the older game: its 20 built-in and 32 database levels stored, 25 of them won. After the
// update and the first download, the levels won stay as they were, and from the next level on the
// player gets the game's current levels, the built-in ones and the shipped database's.
TEST(OlderDataFolderTest, AfterTheUpdateTheNextLevelAndAllAfterItAreTheCurrentOnes) {
    const std::filesystem::path older = std::filesystem::path(TENSHOT_TEST_DATA_DIR) / "older-data-folder";
    ::Testing::TemporaryFolder temporary;
    for (const char* name : {LevelFiles::LevelListName, LevelFiles::ProgressName}) {
        std::filesystem::copy_file(older / name, temporary.Path() / name);
    }
    Engine::Storage::DataFolder folder(temporary.Path());
    GameStorage::SetFolder(&folder);
    const std::vector<GameData> before = ListOf(ReadText(older / LevelFiles::LevelListName));
    const std::string progress = ReadText(older / LevelFiles::ProgressName);
    ASSERT_EQ(before.size(), 52u);
    const std::size_t won = static_cast<std::size_t>(LevelFiles::ReadProgress().lastLevelNo);
    ASSERT_EQ(won, 25u);

    std::vector<GameData> current = Scenes::BuiltInLevels::Load();
    const std::string database = ReadText(std::filesystem::path(TENSHOT_DATA_DIR) / "database.json");
    const std::vector<GameData> download = JsonLevelConfig::FromJson(
        Engine::Storage::JsonValue::Parse(database).Get("all_levels")).levels;
    current.insert(current.end(), download.begin(), download.end());
    ASSERT_GE(current.size(), 200u);
    // The update changed the levels ahead of the player, or this test would show nothing.
    ASSERT_NE(before[won], current[won]);

    Engine::World world;
    LevelLoader& loader = world.CreateObject("Loader").AddComponent<LevelLoader>();
    loader.PresetLevels = Scenes::BuiltInLevels::Load();
    loader.CreateFileIfNotExists();
    loader.SyncData(download);

    const std::vector<GameData> after = LevelFiles::ReadLevelList().levels;
    ASSERT_EQ(after.size(), current.size());
    for (std::size_t position = 0; position < after.size(); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(after[position], position < won ? before[position] : current[position]);
    }
    EXPECT_EQ(folder.ReadAllText(LevelFiles::ProgressName), progress) << "progress stays";

    // A second download of the same list changes nothing more.
    const std::string merged = folder.ReadAllText(LevelFiles::LevelListName);
    loader.SyncData(download);
    EXPECT_EQ(folder.ReadAllText(LevelFiles::LevelListName), merged);
    GameStorage::SetFolder(nullptr);
}

}  // namespace
