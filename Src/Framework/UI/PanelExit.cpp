/*
 * Records where the player is heading, removes the banner, then either shows an interstitial or
 * loads the scene itself.
 */
#include "Framework/UI/PanelExit.h"

#include "Engine/Core/World.h"
#include "Framework/AdsSystem/AdPacing.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {

using AdsSystem::AdPacing;
using AdsSystem::AdsWrapper;

void PanelExit::Leave(Engine::World& world, bool toGame, const std::string& sceneWithoutAd) {
    // Set before any advertisement: ShowInterstitialAd is given no scene, so this flag carries the
    // player's choice on that path.
    Main::BusSystem::IsGameScene = toGame;
    AdsWrapper& ads = AdsWrapper::Instance();
    ads.DestroyBannerAd();
    if (AdPacing::IsInterstitialDue()) {
        ads.ShowInterstitialAd();
    } else {
        world.LoadScene(sceneWithoutAd);
    }
}

bool PanelExit::HasMenu(const Engine::World& world) { return world.HasScene(AdPacing::MenuSceneName); }

}  // namespace Src::Framework::UI
