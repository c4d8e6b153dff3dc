#include "Framework/AdsSystem/AdsWrapper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::AdsSystem {

using Main::BusSystem;

AdsWrapper& AdsWrapper::Instance() {
    AdsWrapper& wrapper = Main::FindOrCreateInstance(instance, ObjectName);
    wrapper.GetWorld().DontDestroyOnLoad(wrapper.Object());
    return wrapper;
}

void AdsWrapper::LoadBannerAd() {
    // The view is reused: a second call only asks for a fresh advertisement in it.
    hasBanner = true;
    ++bannerRequestCount;
}

void AdsWrapper::DestroyBannerAd() { hasBanner = false; }

void AdsWrapper::ShowInterstitialAd() {
    // Nothing is ever loaded, so the player goes on at once; the pacing clock is left as it stands.
    BusSystem::CallAdFinishedEvent();
    LoadNextScene();
}

void AdsWrapper::ShowRewardedAd() { BusSystem::CallFailedRewardUserEvent(); }

bool AdsWrapper::IsRewardedAdReady() const { return false; }

std::string AdsWrapper::NextSceneName() {
    const bool levelsLeft = BusSystem::lastWonLevel < BusSystem::totalLevelCount;
    return BusSystem::IsGameScene && levelsLeft ? GameSceneName : MenuSceneName;
}

void AdsWrapper::LoadNextScene() { GetWorld().LoadScene(NextSceneName()); }

}  // namespace Src::Framework::AdsSystem
