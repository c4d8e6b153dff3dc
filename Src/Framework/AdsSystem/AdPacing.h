#pragma once

#include <string>

namespace Src::Framework::AdsSystem {

// When the game may show an interstitial, and where the player goes after one. Plain rules over plain
// numbers; the panels and the ads wrapper feed them from the bus.
class AdPacing {
public:
    static constexpr const char* GameSceneName = "GameScene";
    static constexpr const char* MenuSceneName = "MenuScene";

    // The two pacing clocks and their thresholds, in seconds of counted time.
    struct Clocks {
        float InterstitialShownTime = 0.0f;
        float InterstitialThresholdTime = 0.0f;
        float RewardedVideoShownTime = 0.0f;
        float RewardedVideoThresholdTime = 0.0f;

        static Clocks FromBus();
    };

    AdPacing() = delete;

    // Long enough since the last interstitial, and long enough since the last reward: a player who has
    // just watched an advertisement for moves is not shown another one straight away.
    static bool IsInterstitialDue(const Clocks& clocks);
    static bool IsInterstitialDue() { return IsInterstitialDue(Clocks::FromBus()); }

    // The game scene only when the player chose it and a level is left to play.
    static std::string SceneAfterInterstitial(bool isGameScene, int lastWonLevel, int totalLevelCount);
    static std::string SceneAfterInterstitial();
};

}  // namespace Src::Framework::AdsSystem
