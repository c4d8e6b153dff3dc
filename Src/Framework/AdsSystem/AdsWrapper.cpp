#include "Framework/AdsSystem/AdsWrapper.h"

#include <memory>
#include <optional>
#include <utility>

#include "Engine/Core/World.h"
#include "Framework/AdsSystem/AdPacing.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/SceneInstance.h"

namespace Src::Framework::AdsSystem {

using Main::BusSystem;
using Services::Ads::AdError;
using Services::Ads::AdNetwork;
using Services::Ads::FullScreenAd;

namespace {

// Banners and full-screen advertisements alike are destroyed before the wrapper lets go of them.
template <class Ad>
void DestroyHeldAd(std::unique_ptr<Ad>& ad) {
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

}  // namespace

AdsWrapper& AdsWrapper::Instance() {
    AdsWrapper& wrapper = Main::FindOrCreateInstance(instance, ObjectName);
    wrapper.GetWorld().DontDestroyOnLoad(wrapper.Object());
    return wrapper;
}

void AdsWrapper::OnDestroy() {
    DestroyBannerAd();
    DestroyInterstitialAd();
    DestroyRewardedAd();
}

void AdsWrapper::CreateBannerAd() {
    DestroyBannerAd();
    AdNetwork& network = AdNetwork::Current();
    const Services::Ads::AdSize size = network.AnchoredAdaptiveBannerSize(GetWorld().ScreenWidth());
    bannerAd = network.CreateBanner(BusSystem::banner_ad, size, Services::Ads::AdPosition::Top);
}

void AdsWrapper::LoadBannerAd() {
    // The view is reused: a second call only asks for a fresh advertisement in it.
    if (!bannerAd) CreateBannerAd();
    if (bannerAd) bannerAd->Load();
}

void AdsWrapper::DestroyBannerAd() { DestroyHeldAd(bannerAd); }

void AdsWrapper::LoadInterstitialAd() {
    DestroyInterstitialAd();
    AdNetwork::Current().LoadInterstitial(BusSystem::interstitial_ad, WhenLoaded(&AdsWrapper::OnInterstitialLoaded));
}

void AdsWrapper::OnInterstitialLoaded(AdSlot ad, const std::optional<AdError>& error) {
    // A failed load is not retried: the next one starts only when a shown interstitial is over.
    if (Keep(interstitialAd, std::move(ad), error)) RegisterInterstitialEventHandlers(*interstitialAd);
}

void AdsWrapper::RegisterInterstitialEventHandlers(FullScreenAd& ad) { WhenOver(ad, &AdsWrapper::OnInterstitialEnd); }

void AdsWrapper::OnInterstitialEnd() {
    BusSystem::InterstitialShownTime = 0.0f;
    BusSystem::CallAdFinishedEvent();
    LoadInterstitialAd();
    LoadNextScene();
}

void AdsWrapper::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShow()) {
        BusSystem::CallAdStartEvent();
        interstitialAd->Show();
        return;
    }
    // Nothing to show: the player goes on at once, and the pacing clock is left as it stands.
    BusSystem::CallAdFinishedEvent();
    LoadNextScene();
}

void AdsWrapper::DestroyInterstitialAd() { DestroyHeldAd(interstitialAd); }

void AdsWrapper::LoadRewardedVideAd() {
    DestroyRewardedAd();
    AdNetwork::Current().LoadRewarded(BusSystem::rewarded_ad, WhenLoaded(&AdsWrapper::OnRewardedLoaded));
}

void AdsWrapper::OnRewardedLoaded(AdSlot ad, const std::optional<AdError>& error) {
    // As with the interstitial: only a closed or failed rewarded advertisement starts the next load.
    if (Keep(rewardedAd, std::move(ad), error)) RegisterRewardedEventHandlers(*rewardedAd);
}

void AdsWrapper::RegisterRewardedEventHandlers(FullScreenAd& ad) { WhenOver(ad, &AdsWrapper::OnRewardedEnd); }

void AdsWrapper::OnRewardedEnd() {
    // The reward, if any, has come on its own; the lose panel decides what a closed one means.
    BusSystem::CallAdFinishedEvent();
    LoadRewardedVideAd();
}

void AdsWrapper::ShowRewardedAd() {
    if (!IsRewardedAdReady()) {
        BusSystem::CallFailedRewardUserEvent();
        return;
    }
    BusSystem::CallAdStartEvent();
    // The network's own reward type and amount are ignored: the lose panel fixes the size of the reward.
    rewardedAd->Show([](const Services::Ads::AdReward&) { BusSystem::CallRewardUserEvent(); });
}

bool AdsWrapper::IsRewardedAdReady() const { return rewardedAd && rewardedAd->CanShow(); }

void AdsWrapper::DestroyRewardedAd() { DestroyHeldAd(rewardedAd); }

AdNetwork::LoadCallback AdsWrapper::WhenLoaded(void (AdsWrapper::*onLoaded)(AdSlot, const std::optional<AdError>&)) {
    return [self = Self(), onLoaded](AdSlot ad, const std::optional<AdError>& error) {
        if (AdsWrapper* wrapper = self.Get()) (wrapper->*onLoaded)(std::move(ad), error);
    };
}

bool AdsWrapper::Keep(AdSlot& slot, AdSlot ad, const std::optional<AdError>& error) {
    if (!ad || error) return false;
    DestroyHeldAd(slot);
    slot = std::move(ad);
    return true;
}

void AdsWrapper::WhenOver(FullScreenAd& ad, void (AdsWrapper::*onEnd)()) {
    ad.SetOnClosed([self = Self(), onEnd] {
        if (AdsWrapper* wrapper = self.Get()) (wrapper->*onEnd)();
    });
    // An advertisement that breaks off is over just the same.
    ad.SetOnFailed([self = Self(), onEnd](const AdError&) {
        if (AdsWrapper* wrapper = self.Get()) (wrapper->*onEnd)();
    });
}

std::string AdsWrapper::NextSceneName() { return AdPacing::SceneAfterInterstitial(); }

void AdsWrapper::LoadNextScene() { GetWorld().LoadScene(NextSceneName()); }

}  // namespace Src::Framework::AdsSystem
