#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"

namespace Src::Framework::LoaderSystem {

// The level store: creates the two level files on the first start and appends downloaded levels to
// the stored list. The first one created is kept for the whole run; a copy in a later opening of the
// menu removes its own object. No failure leaves it: each is logged and the files keep what they hold.
class LevelLoader : public Engine::Component {
public:
    static constexpr const char* ObjectName = "LevelLoader";
    // Downloads stop extending the stored list here, so a runaway node cannot fill the player's disk.
    static constexpr std::size_t MaxStoredLevels = 10'000;

    // The built-in levels, a setting; they form the start of the stored list.
    std::vector<GameData> PresetLevels;

    // The registered instance, or nullptr.
    static LevelLoader* Instance();

    // Creates "preset_levels" (from PresetLevels) and then "level_system" (position 0) if missing; an
    // existing file is never rewritten.
    void CreateFileIfNotExists();
    // Downloaded level k goes to position PresetLevels.size() + k. A stored list shorter than the
    // built-in one is kept aside and started afresh first. Levels the player has reached (the positions
    // before the progress, and the one at it while a level is open) are never changed; every position
    // after them follows the current list, built-in levels and download, so an update of either reaches
    // the player from their next level on. Nothing is removed: stored levels past the end of the current
    // list stay. Nothing happens without a download.
    void SyncData(const std::optional<std::vector<GameData>>& gameData);

protected:
    void Awake() override;

private:
    static constexpr const char* GameSceneName = "GameScene";

    static LevelFiles::ReadableText KeepReadable(JsonLevelConfig& list, std::size_t readCount);
    JsonLevelConfig RebuildShortList(std::size_t storedCount);
    std::size_t ReachedCount() const;
    void CreateLevelListIfMissing();
    void CreateProgressIfMissing();

    static inline Engine::Ref<LevelLoader> instance;
};

}  // namespace Src::Framework::LoaderSystem
