#include "Framework/AdsSystem/AdsSdkInit.h"

#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Ads/AdNetwork.h"

namespace Src::Framework::AdsSystem {

using Main::BusSystem;

void AdsSdkInit::Start() {
    if (BusSystem::IsAdsInitCompleted) return;
    Services::Ads::AdNetworkOptions options;
    options.PauseAppOnBackground = true;
    // The wrapper's handlers change scenes and the bus, which only the main thread may touch.
    options.RaiseEventsOnMainThread = true;
    options.SameAppKeyEnabled = false;
    Services::Ads::AdNetwork& network = Services::Ads::AdNetwork::Current();
    network.Configure(options);
    // The callback does not need this component: the scene may be gone by the time the network is up.
    network.Initialize(&AdsSdkInit::OnInitializationComplete);
}

void AdsSdkInit::OnInitializationComplete(const std::optional<Services::Ads::InitializationStatus>& status) {
    if (!status) return;
    BusSystem::IsAdsInitCompleted = true;
    AdsWrapper::Instance().LoadInterstitialAd();
    AdsWrapper::Instance().LoadRewardedVideAd();
}

}  // namespace Src::Framework::AdsSystem
