/*
 * Builds and takes down one run of the game. The constructor chooses the data folder, locks it,
 * opens the preferences in it and hands plain pointers to the process-wide holders, so one session
 * at a time can be current. Apply comes after it: it fills in the advertisement units, registers
 * the menu, then starts analytics and after that the backend, which is given the analytics
 * pointer. The destructor undoes this in an order that keeps the world's task queue alive until
 * the backend is gone.
 */
#include "Session/GameSession.h"

#include "Session/Configuration.h"
#include "Session/ShippedData.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Platform/ExecutableFolder.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Analytics/AnalyticsClient.h"
#include "Services/Analytics/AnalyticsFactory.h"
#include "Services/Analytics/SessionRecorder.h"
#include "Services/Backend/BackendApp.h"
#include "Services/Database/DatabaseFactory.h"
#include "Services/Database/UnavailableDatabase.h"
#include "Services/Messaging/DatabaseMessaging.h"

namespace Session {

namespace {

std::filesystem::path ChooseFolder(const SessionOptions& options) {
    if (options.dataDirectory) return *options.dataDirectory;
    return Engine::Storage::DataFolder::DefaultPath("", Src::Framework::LoaderSystem::GameStorage::ApplicationName);
}

// The folder's lock, or nothing for a folder where nothing can be written (no second game can lose
// an update there). Throws StorageError, saying so in the player's words, when another game holds it.
std::unique_ptr<Engine::Storage::FolderLock> LockFolder(const Engine::Storage::DataFolder& folder,
                                                        const SessionOptions& options) {
    if (!folder.Writable()) {
        // A null lock is a valid result: the session then runs unlocked, and SaveProblem gives the
        // player the reason.
        if (options.playWithoutSaving) return nullptr;
        throw Engine::Storage::StorageError("The data folder '" + folder.Root().string() +
                                            "' cannot be written (" + folder.WriteProblem() +
                                            "): progress could not be saved");
    }
    try {
        return std::make_unique<Engine::Storage::FolderLock>(folder.Root());
    } catch (const Engine::Storage::FolderInUse&) {
        throw Engine::Storage::StorageError("The game is already running with the data folder '" +
                                            folder.Root().string() + "'");
    }
}

}  // namespace

// Seed and playWithoutSaving keep their defaults, so a scratch folder that cannot be written still
// ends the run with a StorageError.
SessionOptions SessionOptions::InScratchFolder(const std::filesystem::path& folder) {
    SessionOptions options;
    options.dataDirectory = folder;
    options.writeLogFile = false;
    options.scratchFolder = true;
    return options;
}

// Members are set up in the order they are declared, which gives LockFolder a finished folder and
// takes the lock before the preference store is made. A throw from LockFolder skips the destructor
// body, but the process-wide pointers are not yet set then, so none is left dangling.
GameSession::GameSession(const SessionOptions& options)
    : folder(std::make_unique<Engine::Storage::DataFolder>(
          ChooseFolder(options),
          options.scratchFolder ? Engine::Storage::Durability::Unsynced : Engine::Storage::Durability::Synced)),
      lock(LockFolder(*folder, options)),
      preferences(std::make_unique<Engine::Storage::PreferenceStore>(*folder)) {
    // The log is opened under the lock, so a second game that is refused does not touch the log of
    // the first.
    if (options.writeLogFile) Engine::Log::OpenFile(folder->PathOf("tenshot.log"));
    if (options.seed) Engine::Random::Seed(*options.seed);
    // These holders get plain pointers; the session keeps ownership, and the destructor sets them
    // back to null.
    Src::Framework::LoaderSystem::GameStorage::SetFolder(folder.get());
    Src::Framework::Main::Preferences::SetCurrent(preferences.get());
    Scenes::GameScene::Register(*world);
}

// For the player's eyes, on a card about 36 characters wide: a long folder name loses its middle
// rather than running off the card.
std::string GameSession::SaveProblem() const {
    if (folder->Writable()) return {};
    std::string where = folder->Root().string();
    constexpr std::size_t Widest = 32;
    // Twelve characters, the ellipsis and the last 19 make 32: a path of 40 keeps positions 0 to
    // 11 and 21 to 39.
    if (where.size() > Widest) where = where.substr(0, 12) + "\u2026" + where.substr(where.size() - (Widest - 13));
    return "Nothing you win can be kept in\n" + where + "\n" + folder->WriteProblem() + ".";
}

void GameSession::Apply(const Configuration& configuration) {
    using Src::Framework::Main::BusSystem;
    BusSystem::banner_ad = configuration.bannerAdUnit;
    BusSystem::interstitial_ad = configuration.interstitialAdUnit;
    BusSystem::rewarded_ad = configuration.rewardedAdUnit;
    Scenes::MenuSettings menu;
    menu.PrivacyPolicyLink = configuration.privacyLink;
    menu.StoreLink = configuration.storeLink;
    menu.LoadingSeconds = configuration.loadingSeconds;
    menu.SaveProblem = SaveProblem();
    Scenes::MenuScene::Register(*world, menu);
    StartAnalytics(configuration);
    StartBackend(configuration);
}

void GameSession::StartAnalytics(const Configuration& configuration) {
    Services::Analytics::CollectorSettings collector;
    collector.address = configuration.analyticsCollector;
    collector.key = configuration.analyticsKey;
    analytics = Services::Analytics::AnalyticsFactory::Create(
        folder->PathOf(Services::Analytics::AnalyticsClient::DefaultFileName), collector);
    Services::Analytics::Analytics::SetCurrent(analytics.get());
    sessions = std::make_unique<Services::Analytics::SessionRecorder>(
        folder->PathOf(Services::Analytics::SessionRecorder::DefaultFileName));
    Services::Analytics::SessionRecorder::SetCurrent(sessions.get());
}

void GameSession::StartBackend(const Configuration& configuration) {
    std::unique_ptr<Services::Database::Database> database;
    if (configuration.UsesHostedDatabase()) {
        Services::Database::RestDatabaseSettings settings;
        settings.baseUrl = configuration.database;
        settings.token = configuration.databaseToken;
        std::string problem;
        database = Services::Database::DatabaseFactory::Hosted(settings, world->Tasks(), problem);
        if (!database) Engine::Log::Error("The hosted level database cannot be used: " + problem);
    }
    if (!database) {
        std::optional<std::filesystem::path> file;
        // A hosted address that failed comes here too: it is no path, so the shipped database.json
        // is looked for, as for an empty setting. A setting such as levels.json is taken as a
        // path.
        if (configuration.UsesHostedDatabase() || configuration.database.empty()) {
            file = ShippedData::Find(Engine::Platform::ExecutableFolder(), "database.json");
        } else {
            file = std::filesystem::path(configuration.database);
        }
        if (file) {
            database = Services::Database::DatabaseFactory::Shipped(*file, world->Tasks());
        } else {
            database = std::make_unique<Services::Database::UnavailableDatabase>(&world->Tasks());
        }
    }
    // Messaging is built on the database before the pointer is moved: the move hands over
    // ownership while the object stays where it is, so the reference stays good.
    auto messaging = std::make_unique<Services::Messaging::DatabaseMessaging>(*database);
    backend = std::make_unique<Services::Backend::BackendApp>(world->Tasks(), std::move(database), std::move(messaging),
                                                              analytics.get());
    Services::Backend::BackendApp::SetCurrent(backend.get());
}

GameSession::~GameSession() {
    // The scene objects go first, while the services their components talk to on the way out are still
    // there; then the services, whose worker threads still post to the world's queue; then the world.
    world->DestroyAllObjects();
    Services::Backend::BackendApp::SetCurrent(nullptr);
    // Left to the members' reverse order, the world would go first, as it is declared last, and
    // the backend's workers would post to a queue that is gone.
    backend.reset();
    world.reset();
    // The objects behind these pointers are destroyed after this body, so the pointers are cleared
    // first; the lock goes after the preferences, so the folder stays guarded until they are gone.
    Services::Analytics::SessionRecorder::SetCurrent(nullptr);
    Services::Analytics::Analytics::SetCurrent(nullptr);
    Src::Framework::Main::Preferences::SetCurrent(nullptr);
    Src::Framework::LoaderSystem::GameStorage::SetFolder(nullptr);
    Engine::Log::CloseFile();
}

}  // namespace Session
