#include "Framework/AdsSystem/AdsWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::AdsSystem {
namespace {

using Main::BusSystem;

class AdsWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        BusSystem::AdStartEvent.Add(this, &AdsWrapperTest::OnAdStart);
        BusSystem::AdFinishedEvent.Add(this, &AdsWrapperTest::OnAdFinished);
        BusSystem::RewardUserEvent.Add(this, &AdsWrapperTest::OnReward);
        BusSystem::FailedRewardUserEvent.Add(this, &AdsWrapperTest::OnFailedReward);
        world.RegisterScene("MenuScene", [](Engine::World& w) { w.CreateObject("Menu"); });
        world.RegisterScene("GameScene", [](Engine::World& w) { w.CreateObject("Game"); });
    }
    void TearDown() override { BusSystem::ResetForTests(); }

    void OnAdStart() { events.push_back("AdStart"); }
    void OnAdFinished() { events.push_back("AdFinished"); }
    void OnReward() { events.push_back("Reward"); }
    void OnFailedReward() { events.push_back("FailedReward"); }

    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    std::vector<std::string> events;
};

TEST_F(AdsWrapperTest, OneWrapperIsMadeOnFirstUseAndOutlivesSceneLoads) {
    AdsWrapper& first = AdsWrapper::Instance();
    first.LoadBannerAd();
    world.LoadScene("GameScene");
    platform.RunFrames(2);

    AdsWrapper& again = AdsWrapper::Instance();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(world.FindAll<AdsWrapper>().size(), 1u);
    EXPECT_EQ(again.Object().Name(), AdsWrapper::ObjectName);
    // The same banner view takes the next request.
    again.LoadBannerAd();
    EXPECT_TRUE(again.HasBanner());
    EXPECT_EQ(again.BannerRequestCount(), 2);
    again.DestroyBannerAd();
    EXPECT_FALSE(again.HasBanner());
}

TEST_F(AdsWrapperTest, WithNoRewardedAdvertisementLoadedTheRewardFailsAtOnce) {
    AdsWrapper& ads = AdsWrapper::Instance();
    EXPECT_FALSE(ads.IsRewardedAdReady());
    ads.ShowRewardedAd();
    EXPECT_EQ(events, std::vector<std::string>{"FailedReward"});
}

TEST_F(AdsWrapperTest, WithNoInterstitialLoadedThePlayerGoesStraightOnToTheChosenScene) {
    struct NextCase {
        bool isGameScene;
        int lastWonLevel;
        int totalLevelCount;
        const char* scene;
    };
    const NextCase cases[] = {
        {true, 3, 5, "GameScene"},
        {true, 5, 5, "MenuScene"},
        {false, 3, 5, "MenuScene"},
    };
    for (const NextCase& next : cases) {
        SCOPED_TRACE(next.scene + std::string(" after ") + std::to_string(next.lastWonLevel));
        events.clear();
        BusSystem::IsGameScene = next.isGameScene;
        BusSystem::lastWonLevel = next.lastWonLevel;
        BusSystem::totalLevelCount = next.totalLevelCount;
        BusSystem::InterstitialShownTime = 41.0f;

        AdsWrapper::Instance().ShowInterstitialAd();
        platform.RunFrames(1);

        EXPECT_EQ(events, std::vector<std::string>{"AdFinished"});
        EXPECT_EQ(world.ActiveSceneName(), next.scene);
        // No advertisement was shown, so its clock goes on.
        EXPECT_FLOAT_EQ(BusSystem::InterstitialShownTime, 41.0f);
    }
}

}  // namespace
}  // namespace Src::Framework::AdsSystem
