#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Services/Ads/AdNetwork.h"

namespace Src::Framework::AdsSystem {

// The one owner of the game's advertisements: at most one banner, one interstitial and one rewarded
// advertisement, loaded with the unit identifiers on the bus. It turns the network's callbacks into bus
// events and scene loads. It is made on first use and kept across scene loads.
class AdsWrapper final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AdsWrapper";

    static AdsWrapper& Instance();

    // Makes the banner view if there is none, then asks it for a new advertisement.
    void LoadBannerAd();
    void DestroyBannerAd();
    // Drops the interstitial held, if any, and starts loading the next one.
    void LoadInterstitialAd();
    // Shows the loaded interstitial; with none that can be shown, tells the bus the advertisement is
    // over and goes straight on to the next scene.
    void ShowInterstitialAd();
    // Drops the rewarded advertisement held, if any, and starts loading the next one.
    void LoadRewardedVideAd();
    // Shows the loaded rewarded advertisement; with none that can be shown, tells the bus no reward can
    // be had.
    void ShowRewardedAd();
    bool IsRewardedAdReady() const;

    bool HasBanner() const { return bannerAd != nullptr; }
    bool HasInterstitial() const { return interstitialAd != nullptr; }
    bool HasRewarded() const { return rewardedAd != nullptr; }
    const Services::Ads::BannerView* Banner() const { return bannerAd.get(); }

    // Where an interstitial leads once it is over: the game scene while the player chose it and levels
    // are left, the menu otherwise.
    static std::string NextSceneName();

protected:
    void OnDestroy() override;

private:
    using AdSlot = std::unique_ptr<Services::Ads::FullScreenAd>;

    void CreateBannerAd();
    void OnInterstitialLoaded(AdSlot ad, const std::optional<Services::Ads::AdError>& error);
    void OnRewardedLoaded(AdSlot ad, const std::optional<Services::Ads::AdError>& error);
    void RegisterInterstitialEventHandlers(Services::Ads::FullScreenAd& ad);
    void RegisterRewardedEventHandlers(Services::Ads::FullScreenAd& ad);
    void OnInterstitialEnd();
    void OnRewardedEnd();
    void DestroyInterstitialAd();
    void DestroyRewardedAd();
    void LoadNextScene();
    // The network's load answer, handed to `onLoaded` while the wrapper is still there.
    Services::Ads::AdNetwork::LoadCallback WhenLoaded(
        void (AdsWrapper::*onLoaded)(AdSlot, const std::optional<Services::Ads::AdError>&));
    // Puts a loaded advertisement in `slot`, in place of the one held; false when the load failed.
    static bool Keep(AdSlot& slot, AdSlot ad, const std::optional<Services::Ads::AdError>& error);
    // Runs `onEnd` when the advertisement closes or fails to show, while the wrapper is still there.
    void WhenOver(Services::Ads::FullScreenAd& ad, void (AdsWrapper::*onEnd)());
    // Network callbacks hold this instead of the wrapper itself, and come to nothing once it is gone.
    Engine::Ref<AdsWrapper> Self() { return Engine::Ref<AdsWrapper>(this); }

    std::unique_ptr<Services::Ads::BannerView> bannerAd;
    AdSlot interstitialAd;
    AdSlot rewardedAd;
    static inline Engine::Ref<AdsWrapper> instance;
};

}  // namespace Src::Framework::AdsSystem
