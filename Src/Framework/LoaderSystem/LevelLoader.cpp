#include "Framework/LoaderSystem/LevelLoader.h"

#include <algorithm>

#include <exception>
#include <filesystem>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonText.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoaderData.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::LoaderSystem {

LevelLoader* LevelLoader::Instance() { return instance.Get(); }

void LevelLoader::Awake() {
    if (instance && instance.Get() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Main::FindOrCreateInstance(instance, ObjectName);
    GetWorld().DontDestroyOnLoad(Object());
}

void LevelLoader::CreateFileIfNotExists() {
    CreateLevelListIfMissing();
    CreateProgressIfMissing();
}

void LevelLoader::CreateLevelListIfMissing() {
    try {
        // A broken list is rebuilt: the built-in levels now, the database's with the next download.
        LevelFiles::KeepAsideIfBroken(LevelFiles::LevelListName);
        if (LevelFiles::Exists(LevelFiles::LevelListName)) return;
        LevelFiles::WriteLevelList(JsonLevelConfig(PresetLevels));
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

void LevelLoader::CreateProgressIfMissing() {
    try {
        LevelFiles::KeepAsideIfBroken(LevelFiles::ProgressName);
        if (LevelFiles::Exists(LevelFiles::ProgressName)) return;
        LevelFiles::WriteProgress(LevelLoaderData(0, 0));
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

void LevelLoader::SyncData(const std::optional<std::vector<GameData>>& gameData) {
    if (!gameData) return;
    try {
        LevelFiles::KeepAsideIfBroken(LevelFiles::LevelListName);
        if (!LevelFiles::Exists(LevelFiles::LevelListName)) CreateFileIfNotExists();
        JsonLevelConfig stored = LevelFiles::ReadLevelList();
        const std::size_t presetCount = PresetLevels.size();
        if (stored.levels.size() < presetCount) stored = RebuildShortList(stored.levels.size());
        const std::size_t storedCount = stored.levels.size();
        const std::size_t downloadCount = gameData->size();
        if (storedCount >= presetCount + downloadCount) return;
        if (storedCount >= MaxStoredLevels) {
            Engine::Log::Warning("The stored level list has reached " + std::to_string(MaxStoredLevels) +
                                 " levels; downloaded levels are no longer added");
            return;
        }
        // A download cannot make the list grow past the bound, however long it is.
        const std::size_t last = std::min(downloadCount, MaxStoredLevels - presetCount);
        for (std::size_t i = storedCount - presetCount; i < last; ++i) stored.levels.push_back((*gameData)[i]);
        if (last < downloadCount) {
            Engine::Log::Warning("The level list stops at " + std::to_string(MaxStoredLevels) + " levels; " +
                                 std::to_string(downloadCount - last) + " downloaded levels were left out");
        }
        KeepReadable(stored, storedCount);
        if (stored.levels.size() > storedCount) LevelFiles::WriteLevelList(stored);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

// A list shorter than the built-in one was not made by the level store (an older tool wrote its one
// level there, or a copy was cut short): appending to it would put downloaded levels where built-in
// ones belong, and it would never grow again. It is kept aside like any unusable list and started
// afresh from the built-in levels; the progress stays, as it counts positions in the same order.
JsonLevelConfig LevelLoader::RebuildShortList(std::size_t storedCount) {
    const std::filesystem::path aside = GameStorage::Folder().KeepAside(LevelFiles::LevelListName);
    Engine::Log::Error("The stored level list has " + std::to_string(storedCount) + " levels, fewer than the " +
                       std::to_string(PresetLevels.size()) + " built-in ones; it is kept as '" + aside.string() +
                       "' and a new one is started");
    JsonLevelConfig rebuilt(PresetLevels);
    LevelFiles::WriteLevelList(rebuilt);
    return rebuilt;
}

// The game must always be able to read its own list again: downloaded levels that would make the
// file larger than the game reads are left out, as those past the count bound are. Only a download of
// levels far larger than any playable one gets here, so trying lengths one half at a time is cheap
// enough.
void LevelLoader::KeepReadable(JsonLevelConfig& list, std::size_t storedCount) {
    const auto fits = [&list](std::size_t count) {
        JsonLevelConfig part(std::vector<GameData>(list.levels.begin(), list.levels.begin() + static_cast<std::ptrdiff_t>(count)));
        return LevelFiles::Text(part.ToJson()).size() <= Engine::Storage::JsonText::MaxBytes;
    };
    if (fits(list.levels.size())) return;
    std::size_t longest = storedCount;  // the stored list was read, so it fits
    std::size_t tooLong = list.levels.size();
    while (tooLong - longest > 1) {
        const std::size_t middle = longest + (tooLong - longest) / 2;
        (fits(middle) ? longest : tooLong) = middle;
    }
    Engine::Log::Warning("The level list stops at " + std::to_string(longest) + " levels, the most the game can read back; " +
                         std::to_string(list.levels.size() - longest) + " downloaded levels were left out");
    list.levels.resize(longest);
}

}  // namespace Src::Framework::LoaderSystem
