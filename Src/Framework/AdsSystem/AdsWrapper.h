#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Src::Framework::AdsSystem {

// The one owner of the game's advertisements: a banner, an interstitial and a rewarded one. It is made
// on first use and kept across scene loads.
//
// No advertisement network is wired in yet, so nothing ever finishes loading: the banner is asked for
// and never appears, and both full-screen advertisements always take their "nothing to show" paths.
// Those paths are the real ones, so the panels built on them already behave as they will offline.
class AdsWrapper final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AdsWrapper";
    static constexpr const char* GameSceneName = "GameScene";
    static constexpr const char* MenuSceneName = "MenuScene";

    static AdsWrapper& Instance();

    // Makes the banner view if there is none, then asks it for a new advertisement.
    void LoadBannerAd();
    void DestroyBannerAd();
    // Shows the loaded interstitial; with none, tells the bus the advertisement is over and goes
    // straight on to the next scene.
    void ShowInterstitialAd();
    // Shows the loaded rewarded advertisement; with none, tells the bus no reward can be had.
    void ShowRewardedAd();
    bool IsRewardedAdReady() const;

    bool HasBanner() const { return hasBanner; }
    // How many banner advertisements have been asked for, over the wrapper's life.
    int BannerRequestCount() const { return bannerRequestCount; }

    // Where an interstitial leads once it is over: the game scene while the player chose it and levels
    // are left, the menu otherwise.
    static std::string NextSceneName();

private:
    void LoadNextScene();

    bool hasBanner = false;
    int bannerRequestCount = 0;
    static inline Engine::Ref<AdsWrapper> instance;
};

}  // namespace Src::Framework::AdsSystem
