/*
 * Checks the rule for when an interstitial may be shown and the choice of scene that follows it.
 * The rule is tested with clocks passed in directly and again through the values held on the bus,
 * while the scene choice is a plain function of its three arguments. Bus values are static, so the
 * test that changes them resets them before and after.
 */
#include "Framework/AdsSystem/AdPacing.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/Main/BusSystem.h"

namespace Src::Framework::AdsSystem {
namespace {

using Main::BusSystem;

// Both comparisons include the threshold itself: 40.0 and 20.0 are due, 39.9 and 19.0 are not. One
// clock far past its threshold cannot make up for the other.
TEST(AdPacingTest, AnInterstitialIsDueOnlyWhenBothClocksHaveReachedTheirThresholds) {
    struct PacingCase {
        const char* name;
        float interstitialShown;
        float rewardedShown;
        bool due;
    };
    // With the default thresholds of 40 s and 20 s.
    const PacingCase cases[] = {
        {"at the start of a run", 0.0f, 0.0f, false},
        {"39.9 s into the run", 39.9f, 39.9f, false},
        {"just at 40 s", 40.0f, 40.0f, true},
        {"a reward 19 s ago, long after the last interstitial", 300.0f, 19.0f, false},
        {"a reward just 20 s ago", 300.0f, 20.0f, true},
        {"an interstitial 10 s ago, no reward for long", 10.0f, 300.0f, false},
        {"both long ago", 41.0f, 21.0f, true},
    };
    for (const PacingCase& pacing : cases) {
        SCOPED_TRACE(pacing.name);
        const AdPacing::Clocks clocks{pacing.interstitialShown, BusSystem::DefaultInterstitialThresholdTime,
                                      pacing.rewardedShown, BusSystem::DefaultRewardedVideoThresholdTime};
        EXPECT_EQ(AdPacing::IsInterstitialDue(clocks), pacing.due);
    }
}

TEST(AdPacingTest, TheRuleReadsTheClocksAndThresholdsOnTheBus) {
    BusSystem::ResetForTests();
    // 15 lies below both default thresholds, 40 and 20, and above the 10 set later, so the answer
    // changes without either clock moving.
    BusSystem::InterstitialShownTime = 15.0f;
    BusSystem::RewardedVideoShownTime = 15.0f;
    EXPECT_FALSE(AdPacing::IsInterstitialDue());
    // Remote settings may lower the thresholds below the time already counted.
    BusSystem::InterstitialThresholdTime = 10.0f;
    BusSystem::RewardedVideoThresholdTime = 10.0f;
    EXPECT_TRUE(AdPacing::IsInterstitialDue());
    BusSystem::ResetForTests();
}

// A level is left when the last won level is below the total: 3 of 5 qualifies, while 5 of 5 and 0
// of 0 lead to the menu.
TEST(AdPacingTest, AfterAnInterstitialTheGameSceneOpensOnlyWhenChosenAndALevelIsLeft) {
    struct SceneCase {
        const char* name;
        bool isGameScene;
        int lastWonLevel;
        int totalLevelCount;
        const char* scene;
    };
    const SceneCase cases[] = {
        {"Next with levels left", true, 3, 5, "GameScene"},
        {"Next after the last level", true, 5, 5, "MenuScene"},
        {"Retry before any win", true, 0, 5, "GameScene"},
        {"cancel with levels left", false, 3, 5, "MenuScene"},
        {"no levels at all", true, 0, 0, "MenuScene"},
    };
    for (const SceneCase& next : cases) {
        SCOPED_TRACE(next.name);
        EXPECT_EQ(AdPacing::SceneAfterInterstitial(next.isGameScene, next.lastWonLevel, next.totalLevelCount),
                  next.scene);
    }
}

}  // namespace
}  // namespace Src::Framework::AdsSystem
