#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/LoaderSystem/LevelFiles.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Engine::Storage::AtomicFile;
using Engine::Storage::JsonValue;

// Version n of the level list: between one and seven levels, every one of them numbered n, so a list
// mixed from two versions would show.
JsonLevelConfig ListVersion(int n) {
    std::vector<GameData> levels;
    for (int k = 0; k <= n % 7; ++k) levels.emplace_back("12;x3;", 0, n, 5, std::vector<int>{1, 2}, 0);
    return JsonLevelConfig(std::move(levels));
}

// The child: writes ever newer progress and level lists into `folder` until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder) {
    try {
        Engine::Storage::DataFolder data(folder);
        GameStorage::SetFolder(&data);
        int next = LevelFiles::Exists(LevelFiles::ProgressName) ? LevelFiles::ReadProgress().lastLevelNo + 1 : 0;
        for (;; ++next) {
            LevelFiles::WriteProgress({next, 0});
            LevelFiles::WriteLevelList(ListVersion(next));
        }
    } catch (const std::exception&) {
        _exit(1);
    }
}

int VersionOfProgress(const std::filesystem::path& path) {
    const JsonValue json = JsonValue::Parse(AtomicFile::Read(path));
    EXPECT_TRUE(json.IsObject());
    EXPECT_EQ(json.GetInt("repeatedTime", -1), 0);
    return json.GetInt("lastLevelNo", -1);
}

int VersionOfList(const std::filesystem::path& path) {
    const JsonValue json = JsonValue::Parse(AtomicFile::Read(path));
    const auto levels = json.GetArray("levels").Elements();
    EXPECT_FALSE(levels.empty());
    const int version = levels.empty() ? -1 : levels.front().GetInt("levelNo", -1);
    EXPECT_EQ(static_cast<int>(levels.size()), version % 7 + 1);
    for (const auto& level : levels) EXPECT_EQ(level.GetInt("levelNo", -1), version);
    return version;
}

int StrayCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
    }
    return count;
}

// A player's game killed at any moment of a write keeps every file whole, as it was before that write
// or after it, and the next start clears away what the killed write left.
TEST(LevelFilesCrashTest, WritesKilledAtRandomMomentsLeaveWholeFilesAndTheNextStartNoTemporary) {
    constexpr int Kills = 30;
    ::Testing::TemporaryFolder temporary;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> pause(1, 25);
    int progress = -1;
    int list = -1;
    int strays = 0;  // temporaries the kills left, each removed again when the next writer starts
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(temporary.Path());
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        strays += StrayCount(temporary.Path());
        const auto progressPath = temporary.Path() / LevelFiles::ProgressName;
        const auto listPath = temporary.Path() / LevelFiles::LevelListName;
        if (!std::filesystem::exists(progressPath)) continue;  // killed before its first write
        // Whole JSON of one version each, never older than what was there before the kill.
        int now = -1;
        ASSERT_NO_THROW(now = VersionOfProgress(progressPath));
        EXPECT_GE(now, progress);
        progress = now;
        if (!std::filesystem::exists(listPath)) continue;
        ASSERT_NO_THROW(now = VersionOfList(listPath));
        EXPECT_GE(now, list);
        EXPECT_LE(now, progress);  // each list is written after the progress of its version
        list = now;
    }
    EXPECT_GT(progress, 0) << "the writer never got to write";
    // Most of a writer's time goes into its writes, so most kills land inside one (about half of them
    // on this machine); none at all would mean the test no longer tries what it claims.
    EXPECT_GT(strays, 0) << "no kill landed inside a write in " << progress << " writes";

    const Engine::Storage::DataFolder nextStart(temporary.Path());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{LevelFiles::ProgressName, LevelFiles::LevelListName}));
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
