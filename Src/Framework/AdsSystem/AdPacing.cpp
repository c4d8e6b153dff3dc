/*
 * Decides from plain values whether an interstitial is due and which scene follows it; the
 * variants without arguments read BusSystem afresh at each call.
 */
#include "Framework/AdsSystem/AdPacing.h"

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::AdsSystem {

using Main::BusSystem;

AdPacing::Clocks AdPacing::Clocks::FromBus() {
    // Filled by position, so this order must match the fields of Clocks.
    return {BusSystem::InterstitialShownTime, BusSystem::InterstitialThresholdTime, BusSystem::RewardedVideoShownTime,
            BusSystem::RewardedVideoThresholdTime};
}

bool AdPacing::IsInterstitialDue(const Clocks& clocks) {
    // Reaching a threshold exactly counts, but both clocks must have done so.
    return clocks.InterstitialShownTime >= clocks.InterstitialThresholdTime &&
           clocks.RewardedVideoShownTime >= clocks.RewardedVideoThresholdTime;
}

std::string AdPacing::SceneAfterInterstitial(bool isGameScene, int lastWonLevel, int totalLevelCount) {
    // With 10 levels, a last win of 9 leads to the game scene and 10 to the menu.
    return isGameScene && lastWonLevel < totalLevelCount ? GameSceneName : MenuSceneName;
}

std::string AdPacing::SceneAfterInterstitial() {
    return SceneAfterInterstitial(BusSystem::IsGameScene, BusSystem::lastWonLevel, BusSystem::totalLevelCount);
}

}  // namespace Src::Framework::AdsSystem
