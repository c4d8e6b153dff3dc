#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Framework/LoaderSystem/GameData.h"
#include "Framework/LoaderSystem/IAdConfigParser.h"
#include "Framework/LoaderSystem/IAdReader.h"
#include "Framework/LoaderSystem/IConfigParser.h"
#include "Framework/LoaderSystem/IReader.h"
#include "Framework/LoaderSystem/JsonAdConfig.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Framework/Main/WarmUpBehaviour.h"
#include "Services/Database/DataSnapshot.h"

namespace Src::Framework::LoaderSystem {

// The menu's start-up. On the first opening of the menu in a run it makes sure the level files exist,
// counts the start, asks the backend to start and keeps the loading screen up for a while; on every
// tenth start it then asks for a review. Whenever the backend announces the level list or the
// advertisement settings it reads that node once and stores what it got. The first one is kept for the
// whole run, so it goes on listening during games; a copy in a later opening of the menu only hides
// that menu's loading screen and removes its own object.
class Bootstrapper final : public Main::WarmUpBehaviour {
public:
    static constexpr const char* ObjectName = "Bootstrapper";
    // Preference keys: the number of app starts, and 1 once the player has gone to the store page.
    static constexpr const char* EntranceCountKey = "EntranceCount";
    static constexpr const char* IsVotedKey = "IsVoted";
    static constexpr int ReviewEveryStarts = 10;

    // Scene settings.
    float TimeoutDuration = 2.0f;
    Engine::Ref<Engine::SceneObject> LoadingScreen;
    Engine::Ref<Engine::SceneObject> VotingScreen;
    Engine::Ref<Src::Framework::LoaderSystem::LevelLoader> LevelLoader;

    Bootstrapper();

    // The registered instance, or nullptr.
    static Bootstrapper* Instance();

    void WarmUp() override;

    void OnBackendInitDone(const Services::Database::DataSnapshot& dataSnapshot);
    void OnBackendAdInitDone(const Services::Database::DataSnapshot& dataSnapshot);
    // The backend's failures change nothing: the game goes on with what is stored.
    void OnBackendInitException() {}
    void OnBackendAdInitException() {}

    // Puts the advertisement units (the Android ones) and the pacing times into the bus.
    static void Sync(const JsonAdConfig& rcd);

    // The number of app starts including this one; 0 until the first warm-up of the run.
    int EntranceCount() const { return entranceCount; }
    // The level list of the last download, if one arrived.
    const std::optional<std::vector<GameData>>& LastDownload() const { return gameData; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine DisableBootstrapper();
    void AskForReviewIfDue();
    // At most one read of each node is under way; an announcement that comes meanwhile asks for one
    // more read once it ends, so a flood of changes costs two reads, not one each.
    struct NodeRead {
        bool running = false;
        bool again = false;
    };

    void InitializeLevels();
    void InitializeAdUnits();
    // True when the read may start now; otherwise it is noted to run once more.
    static bool BeginRead(NodeRead& read);
    // True when another read was asked for while this one ran.
    static bool EndRead(NodeRead& read);
    // Takes the downloaded list, so it is let go as soon as its levels are copied out.
    void StoreLevels(std::optional<JsonLevelConfig> config);
    Src::Framework::LoaderSystem::LevelLoader* Levels() const;
    bool IsInstance() const { return instance.Get() == this; }

    std::shared_ptr<IConfigParser> configParser;
    std::unique_ptr<IReader> configReader;
    std::shared_ptr<IAdConfigParser> adConfigParser;
    std::unique_ptr<IAdReader> adConfigReader;
    std::optional<std::vector<GameData>> gameData;
    int entranceCount = 0;
    NodeRead levelsRead;
    NodeRead adUnitsRead;

    static inline Engine::Ref<Bootstrapper> instance;
};

}  // namespace Src::Framework::LoaderSystem
