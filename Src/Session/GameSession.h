#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/PreferenceStore.h"

namespace Services::Analytics {
class Analytics;
class SessionRecorder;
}  // namespace Services::Analytics
namespace Services::Backend {
class BackendApp;
}

namespace Session {

struct Configuration;

struct SessionOptions {
    std::optional<std::filesystem::path> dataDirectory;  // the per-user folder when empty
    std::optional<std::uint32_t> seed;                    // the shared generator's default when empty
    bool writeLogFile = true;
    // A folder that is thrown away after the run: its files are not synced to the disk.
    bool scratchFolder = false;
    // Whether a run may go on in a folder where nothing can be saved (the window, which tells the
    // player); otherwise such a folder ends the run with a StorageError.
    bool playWithoutSaving = false;

    // A run in a folder that is thrown away after it (a replay, a picture, a measurement): nothing is
    // logged to a file and nothing is synced to the disk.
    static SessionOptions InScratchFolder(const std::filesystem::path& folder);
};

// One run of the game: its data folder, the player's preferences, the log file and the world with
// the game's scenes registered. The game's process-wide services point at this session while it lives.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World& World() { return *world; }
    Engine::Storage::DataFolder& Folder() { return *folder; }
    std::filesystem::path DataPath() const { return folder->Root(); }
    // Why progress cannot be saved in this run's folder; empty when it can.
    std::string SaveProblem() const;
    // Hands the configuration to the game: advertisement units and links, the menu, the level database
    // with messaging on it, and the analytics sinks.
    void Apply(const Configuration& configuration);

private:
    void StartAnalytics(const Configuration& configuration);
    void StartBackend(const Configuration& configuration);

    std::unique_ptr<Engine::Storage::DataFolder> folder;
    // Held while the session lives, so that a second game on the same folder is refused.
    std::unique_ptr<Engine::Storage::FolderLock> lock;
    std::unique_ptr<Engine::Storage::PreferenceStore> preferences;
    // The services outlive the world, whose components still talk to them while it shuts down.
    std::unique_ptr<Services::Analytics::Analytics> analytics;
    std::unique_ptr<Services::Analytics::SessionRecorder> sessions;
    std::unique_ptr<Services::Backend::BackendApp> backend;
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
};

}  // namespace Session
