#include "Framework/LoaderSystem/Bootstrapper.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/LoaderSystem/AdConfigReader.h"
#include "Framework/LoaderSystem/ConfigReader.h"
#include "Framework/LoaderSystem/JsonAdConfigParser.h"
#include "Framework/LoaderSystem/JsonConfigParser.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Counter.h"
#include "Framework/Main/Preferences.h"
#include "Framework/Main/SceneInstance.h"
#include "Services/Backend/BackendApp.h"

namespace Src::Framework::LoaderSystem {

using Main::BusSystem;
using Main::Preferences;

Bootstrapper::Bootstrapper()
    : configParser(std::make_shared<JsonConfigParser>()),
      configReader(std::make_unique<ConfigReader>(configParser)),
      adConfigParser(std::make_shared<JsonAdConfigParser>()),
      adConfigReader(std::make_unique<AdConfigReader>(adConfigParser)) {}

Bootstrapper* Bootstrapper::Instance() { return instance.Get(); }

void Bootstrapper::Awake() {
    // The frame rate needs no asking here: every platform paces the world at 60 frames a second.
    if (instance && !IsInstance()) {
        GetWorld().Destroy(Object());
        return;
    }
    Main::FindOrCreateInstance(instance, ObjectName);
    GetWorld().DontDestroyOnLoad(Object());
}

void Bootstrapper::OnEnable() {
    // A copy lives on until the end of its first frame; it must not download a second time meanwhile.
    if (!IsInstance()) return;
    BusSystem::BackendInitDoneEvent.Add(this, &Bootstrapper::OnBackendInitDone);
    BusSystem::BackendInitExceptionEvent.Add(this, &Bootstrapper::OnBackendInitException);
    BusSystem::BackendAdInitDoneEvent.Add(this, &Bootstrapper::OnBackendAdInitDone);
    BusSystem::BackendAdInitExceptionEvent.Add(this, &Bootstrapper::OnBackendAdInitException);
}

void Bootstrapper::OnDisable() {
    BusSystem::BackendInitDoneEvent.Remove(this, &Bootstrapper::OnBackendInitDone);
    BusSystem::BackendInitExceptionEvent.Remove(this, &Bootstrapper::OnBackendInitException);
    BusSystem::BackendAdInitDoneEvent.Remove(this, &Bootstrapper::OnBackendAdInitDone);
    BusSystem::BackendAdInitExceptionEvent.Remove(this, &Bootstrapper::OnBackendAdInitException);
}

void Bootstrapper::WarmUp() {
    if (!BusSystem::IsMenuFirstOpen) {
        if (LoadingScreen) LoadingScreen->SetActive(false);
        return;
    }
    // The files come first: the backend may deliver levels as soon as it is asked to start.
    if (auto* levels = Levels()) levels->CreateFileIfNotExists();
    entranceCount = Main::Counter::Next(Preferences::GetInt(EntranceCountKey, 0));
    Preferences::SetInt(EntranceCountKey, entranceCount);
    BusSystem::CallCanBackendInitialize();
    StartRoutine(DisableBootstrapper());
}

Engine::Routine Bootstrapper::DisableBootstrapper() {
    // The loading screen does not wait for the backend: without a network the menu still opens.
    co_await Engine::Wait(TimeoutDuration);
    if (LoadingScreen) LoadingScreen->SetActive(false);
    BusSystem::CallBootstrapperLoadedEvent();
    BusSystem::IsMenuFirstOpen = false;
    AskForReviewIfDue();
}

void Bootstrapper::AskForReviewIfDue() {
    if (entranceCount % ReviewEveryStarts != 0 || Preferences::GetInt(IsVotedKey, 0) != 0) return;
    // The panel listens only while active, so it goes up before the event.
    if (VotingScreen) VotingScreen->SetActive(true);
    BusSystem::CallVote();
}

void Bootstrapper::OnBackendInitDone(const Services::Database::DataSnapshot&) { InitializeLevels(); }

void Bootstrapper::OnBackendAdInitDone(const Services::Database::DataSnapshot&) { InitializeAdUnits(); }

void Bootstrapper::InitializeLevels() {
    if (!BeginRead(levelsRead)) return;
    // The announcement only says the node has a value; the node is read afresh for it.
    configReader->ReadNode(Services::Backend::BackendApp::Current().Database(),
                           [self = Engine::Ref<Bootstrapper>(this)](std::optional<JsonLevelConfig> config) {
                               Bootstrapper* live = self.Get();
                               if (live == nullptr) return;
                               live->StoreLevels(std::move(config));
                               if (EndRead(live->levelsRead)) live->InitializeLevels();
                           });
}

void Bootstrapper::InitializeAdUnits() {
    if (!BeginRead(adUnitsRead)) return;
    adConfigReader->ReadNode(Services::Backend::BackendApp::Current().Database(),
                             [self = Engine::Ref<Bootstrapper>(this)](std::optional<JsonAdConfig> config) {
                                 Bootstrapper* live = self.Get();
                                 if (live == nullptr) return;
                                 if (config) Sync(*config);
                                 if (EndRead(live->adUnitsRead)) live->InitializeAdUnits();
                             });
}

bool Bootstrapper::BeginRead(NodeRead& read) {
    if (read.running) {
        read.again = true;
        return false;
    }
    read.running = true;
    return true;
}

bool Bootstrapper::EndRead(NodeRead& read) {
    read.running = false;
    return std::exchange(read.again, false);
}

void Bootstrapper::StoreLevels(std::optional<JsonLevelConfig> config) {
    if (!config) return;
    gameData = configReader->Read(config);
    // A long download is not held a third time while the store writes it.
    config.reset();
    if (auto* levels = Levels()) levels->SyncData(gameData);
}

void Bootstrapper::Sync(const JsonAdConfig& rcd) {
    BusSystem::banner_ad = rcd.android_banner_id;
    BusSystem::interstitial_ad = rcd.android_interstitial_id;
    BusSystem::rewarded_ad = rcd.android_rewarded_video_id;
    BusSystem::InterstitialThresholdTime = rcd.interstitial_threshold_time;
    BusSystem::RewardedVideoThresholdTime = rcd.rewarded_video_threshold_time;
}

LevelLoader* Bootstrapper::Levels() const {
    if (LoaderSystem::LevelLoader* set = LevelLoader.Get()) return set;
    if (LoaderSystem::LevelLoader* registered = LoaderSystem::LevelLoader::Instance()) return registered;
    Engine::Log::Error("The start-up has no level store, so the level files are left as they are");
    return nullptr;
}

}  // namespace Src::Framework::LoaderSystem
