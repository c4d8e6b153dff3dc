#include "Framework/LoaderSystem/LevelLoader.h"

#include <algorithm>

#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"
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
        // Levels the player has reached stay as they were; those ahead follow the current list.
        const std::size_t kept = std::min(storedCount, ReachedCount());
        const std::size_t currentCount = presetCount + downloadCount;
        const auto current = [&](std::size_t position) -> const GameData& {
            return position < presetCount ? PresetLevels[position] : (*gameData)[position - presetCount];
        };
        std::size_t replaced = 0;
        for (std::size_t position = kept; position < std::min(storedCount, currentCount); ++position) {
            if (stored.levels[position] == current(position)) continue;
            stored.levels[position] = current(position);
            ++replaced;
        }
        if (storedCount >= currentCount && replaced == 0) return;
        if (storedCount >= MaxStoredLevels && replaced == 0) {
            Engine::Log::Warning("The stored level list has reached " + std::to_string(MaxStoredLevels) +
                                 " levels; downloaded levels are no longer added");
            return;
        }
        // A download cannot make the list grow past the bound, however long it is.
        const std::size_t last = std::min(currentCount, MaxStoredLevels);
        for (std::size_t position = storedCount; position < last; ++position) stored.levels.push_back(current(position));
        if (last < currentCount) {
            Engine::Log::Warning("The level list stops at " + std::to_string(MaxStoredLevels) + " levels; " +
                                 std::to_string(currentCount - last) + " downloaded levels were left out");
        }
        if (replaced > 0) {
            Engine::Log::Info(std::to_string(replaced) + " levels not yet reached, from position " +
                              std::to_string(kept) + " on, now follow the current level list");
        }
        LevelFiles::ReadableText text = KeepReadable(stored, kept);
        if (stored.levels.size() > storedCount || replaced > 0) LevelFiles::WriteLevelList(stored, std::move(text));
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

// Positions the player has won, and the one being played while a level is open: none of them may
// change under the player. Without a readable progress file nothing counts as unreached, so the merge
// only appends, as it always did; a missing one is made with the list, before any level is played.
std::size_t LevelLoader::ReachedCount() const {
    try {
        if (!LevelFiles::Exists(LevelFiles::ProgressName)) return std::numeric_limits<std::size_t>::max();
        const int next = LevelFiles::ReadProgress().lastLevelNo;
        if (next < 0) return std::numeric_limits<std::size_t>::max();
        const bool playing = GetWorld().ActiveSceneName() == GameSceneName;
        return static_cast<std::size_t>(next) + (playing ? 1 : 0);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Progress unknown, so no stored level is changed: ") + error.what());
        return std::numeric_limits<std::size_t>::max();
    }
}

// The game must always be able to read its own list again: downloaded levels that would make the
// file larger than the game reads are left out, as those past the count bound are. Only a download of
// levels far larger than any playable one gets past the first try, so trying lengths one half at a
// time is cheap enough. The text that passed is handed on to be stored, so it is made and checked once.
LevelFiles::ReadableText LevelLoader::KeepReadable(JsonLevelConfig& list, std::size_t readCount) {
    const auto readable = [&list](std::size_t count) -> std::optional<LevelFiles::ReadableText> {
        try {
            return LevelFiles::Readable(std::span<const GameData>(list.levels.data(), count));
        } catch (const Engine::Storage::StorageError&) {
            return std::nullopt;
        }
    };
    if (auto whole = readable(list.levels.size())) return std::move(*whole);
    std::size_t longest = readCount;  // these levels were read from the file as they are, so they fit
    std::size_t tooLong = list.levels.size();
    while (tooLong - longest > 1) {
        const std::size_t middle = longest + (tooLong - longest) / 2;
        (readable(middle) ? longest : tooLong) = middle;
    }
    Engine::Log::Warning("The level list stops at " + std::to_string(longest) + " levels, the most the game can read back; " +
                         std::to_string(list.levels.size() - longest) + " downloaded levels were left out");
    list.levels.resize(longest);
    return LevelFiles::Readable(list.levels);
}

}  // namespace Src::Framework::LoaderSystem
