/*
 * Ties one run's data folder and preference store to process-wide pointers, so code elsewhere
 * reaches them without being handed a session. The constructor sets those pointers and registers
 * the scenes, Apply then writes the ad units into static fields, and the destructor clears the
 * pointers. Since the pointers are shared, two sessions alive at once would overwrite each
 * other's.
 */
#include "App/GameSession.h"

#include "App/Configuration.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Framework/LoaderSystem/GameStorage.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Scenes/GameScene.h"

namespace App {

namespace {

std::filesystem::path ChooseFolder(const SessionOptions& options) {
    if (options.dataDirectory) return *options.dataDirectory;
    return Engine::Storage::DataFolder::DefaultPath("", Src::Framework::LoaderSystem::GameStorage::ApplicationName);
}

}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : folder(std::make_unique<Engine::Storage::DataFolder>(ChooseFolder(options))),
      preferences(std::make_unique<Engine::Storage::PreferenceStore>(*folder)) {
    if (options.writeLogFile) Engine::Log::OpenFile(folder->PathOf("tenshot.log"));
    if (options.seed) Engine::Random::Seed(*options.seed);
    Src::Framework::LoaderSystem::GameStorage::SetFolder(folder.get());
    Src::Framework::Main::Preferences::SetCurrent(preferences.get());
    Scenes::GameScene::Register(world);
}

void GameSession::Apply(const Configuration& configuration) {
    using Src::Framework::Main::BusSystem;
    BusSystem::banner_ad = configuration.bannerAdUnit;
    BusSystem::interstitial_ad = configuration.interstitialAdUnit;
    BusSystem::rewarded_ad = configuration.rewardedAdUnit;
}

GameSession::~GameSession() {
    // Cleared before the members are destroyed, so neither pointer outlives its object; world,
    // declared last, goes first and already finds both null.
    Src::Framework::Main::Preferences::SetCurrent(nullptr);
    Src::Framework::LoaderSystem::GameStorage::SetFolder(nullptr);
    Engine::Log::CloseFile();
}

}  // namespace App
