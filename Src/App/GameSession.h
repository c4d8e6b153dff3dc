#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "Engine/Core/World.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/PreferenceStore.h"

namespace App {

struct Configuration;

struct SessionOptions {
    std::optional<std::filesystem::path> dataDirectory;  // the per-user folder when empty
    std::optional<std::uint32_t> seed;                    // the shared generator's default when empty
    bool writeLogFile = true;
};

// One run of the game: its data folder, the player's preferences, the log file and the world with
// the game's scenes registered. The game's process-wide services point at this session while it lives.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World& World() { return world; }
    Engine::Storage::DataFolder& Folder() { return *folder; }
    std::filesystem::path DataPath() const { return folder->Root(); }
    // Hands the configuration's settings to the game: advertisement units for now.
    void Apply(const Configuration& configuration);

private:
    std::unique_ptr<Engine::Storage::DataFolder> folder;
    std::unique_ptr<Engine::Storage::PreferenceStore> preferences;
    Engine::World world;
};

}  // namespace App
