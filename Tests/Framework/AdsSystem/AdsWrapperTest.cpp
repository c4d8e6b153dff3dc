/*
 * Drives the advertisement wrapper against a scripted network and checks what the game sees of it:
 * bus events, scene changes, clocks and load requests. The fixture logs four bus events in order,
 * and headless frames let loads, endings and scene changes take effect. When nothing can be shown,
 * a show call raises the fallback event without an AdStart; otherwise AdStart comes at once and
 * the ending a frame later. Bus and current network are static, so the fixture sets them up and
 * resets them around each test.
 */
#include "Framework/AdsSystem/AdsWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Ads/HouseAdNetwork.h"
#include "Services/Ads/ScriptedAdNetwork.h"

namespace Src::Framework::AdsSystem {
namespace {

using Main::BusSystem;
using Services::Ads::AdFormat;
using Services::Ads::ScriptedAdNetwork;
using Events = std::vector<std::string>;

// Turns the bus events into a list of words, so a test can compare both which events came and in
// what order.
class AdsWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        // Set before a test first asks for the wrapper, so that its loads go to the scripted
        // network.
        Services::Ads::AdNetwork::SetCurrent(&network);
        BusSystem::AdStartEvent.Add(this, &AdsWrapperTest::OnAdStart);
        BusSystem::AdFinishedEvent.Add(this, &AdsWrapperTest::OnAdFinished);
        BusSystem::RewardUserEvent.Add(this, &AdsWrapperTest::OnReward);
        BusSystem::FailedRewardUserEvent.Add(this, &AdsWrapperTest::OnFailedReward);
        world.RegisterScene("MenuScene", [](Engine::World& w) { w.CreateObject("Menu"); });
        world.RegisterScene("GameScene", [](Engine::World& w) { w.CreateObject("Game"); });
        // A third scene that no show call leads to, so arriving in the menu or the game proves
        // that a scene change took place.
        world.RegisterScene("Start", [](Engine::World& w) { w.CreateObject("Start"); });
        world.LoadScene("Start");
        platform.RunFrames(1);
    }
    void TearDown() override {
        BusSystem::ResetForTests();
        Services::Ads::AdNetwork::SetCurrent(nullptr);
    }

    void OnAdStart() { events.push_back("AdStart"); }
    void OnAdFinished() { events.push_back("AdFinished"); }
    void OnReward() { events.push_back("Reward"); }
    void OnFailedReward() { events.push_back("FailedReward"); }

    // The first full-screen advertisements, as the network start-up would ask for them.
    void LoadBoth() {
        AdsWrapper::Instance().LoadInterstitialAd();
        AdsWrapper::Instance().LoadRewardedVideAd();
        // One frame is enough for the scripted network to answer both requests; the house network
        // needs its LoadSeconds as well.
        platform.RunFrames(1);
    }

    ScriptedAdNetwork network;
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Events events;
};

TEST_F(AdsWrapperTest, OneWrapperIsMadeOnFirstUseAndKeepsOneBannerViewAcrossSceneLoads) {
    AdsWrapper& first = AdsWrapper::Instance();
    first.LoadBannerAd();
    // The wrapper's object must outlive this change of scene; otherwise the next Instance call
    // would give another address or a second wrapper.
    world.LoadScene("GameScene");
    platform.RunFrames(2);

    AdsWrapper& again = AdsWrapper::Instance();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(world.FindAll<AdsWrapper>().size(), 1u);
    EXPECT_EQ(again.Object().Name(), AdsWrapper::ObjectName);
    // A second load reuses the view, with the unit named on the bus at that moment.
    BusSystem::banner_ad = "remote-banner";
    again.LoadBannerAd();
    platform.RunFrames(1);
    // One view but two loads: the second call loaded into the view that was already there.
    EXPECT_EQ(network.BannerViewCount(), 1);
    EXPECT_EQ(network.LoadCount(AdFormat::Banner), 2);
    ASSERT_NE(again.Banner(), nullptr);
    EXPECT_TRUE(again.Banner()->IsShowing());
    again.DestroyBannerAd();
    EXPECT_FALSE(again.HasBanner());
}

// The failure is raised inside the show call, with no frame run in between, and the network is not
// asked to show anything.
TEST_F(AdsWrapperTest, WithNoRewardedAdvertisementLoadedTheRewardFailsAtOnce) {
    AdsWrapper& ads = AdsWrapper::Instance();
    EXPECT_FALSE(ads.IsRewardedAdReady());
    ads.ShowRewardedAd();
    EXPECT_EQ(events, Events{"FailedReward"});
    EXPECT_EQ(network.ShowCount(AdFormat::Rewarded), 0);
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
        // Going back to the start scene keeps the row before from deciding the result: the last
        // two rows both end in the menu.
        world.LoadScene("Start");
        platform.RunFrames(1);
        events.clear();
        BusSystem::IsGameScene = next.isGameScene;
        BusSystem::lastWonLevel = next.lastWonLevel;
        BusSystem::totalLevelCount = next.totalLevelCount;
        // A value other than zero, so that a wrong reset of the clock would show.
        BusSystem::InterstitialShownTime = 41.0f;

        AdsWrapper::Instance().ShowInterstitialAd();
        platform.RunFrames(1);

        EXPECT_EQ(events, Events{"AdFinished"});
        EXPECT_EQ(world.ActiveSceneName(), next.scene);
        // No advertisement was shown, so its clock goes on and nothing new is loaded.
        EXPECT_FLOAT_EQ(BusSystem::InterstitialShownTime, 41.0f);
        EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), 0);
    }
}

// Closing and breaking off must look the same to the game: AdFinished, the interstitial clock back
// at zero, one new load and then the chosen scene.
TEST_F(AdsWrapperTest, AnInterstitialThatClosesOrBreaksOffResetsItsClockLoadsTheNextAndGoesOn) {
    for (const auto outcome : {ScriptedAdNetwork::ShowOutcome::WatchedToEnd,
                               ScriptedAdNetwork::ShowOutcome::FailsWhileShowing}) {
        SCOPED_TRACE(outcome == ScriptedAdNetwork::ShowOutcome::WatchedToEnd ? "closed" : "failed");
        world.LoadScene("Start");
        platform.RunFrames(1);
        network.SetShowOutcome(AdFormat::Interstitial, outcome);
        LoadBoth();
        // Counted anew in each round, because loads from the first round are still in the
        // network's total.
        const int loadsBefore = network.LoadCount(AdFormat::Interstitial);
        events.clear();
        BusSystem::IsGameScene = true;
        BusSystem::lastWonLevel = 1;
        BusSystem::totalLevelCount = 3;
        BusSystem::InterstitialShownTime = 50.0f;
        BusSystem::RewardedVideoShownTime = 50.0f;

        // Raises AdStart before it returns; the ending arrives with the next frame, so the checks
        // in between see the advertisement still running.
        AdsWrapper::Instance().ShowInterstitialAd();
        // The scene waits for the advertisement to end.
        EXPECT_EQ(events, Events{"AdStart"});
        EXPECT_FALSE(world.IsSceneLoadPending());
        platform.RunFrames(1);

        EXPECT_EQ(events, (Events{"AdStart", "AdFinished"}));
        EXPECT_EQ(world.ActiveSceneName(), "GameScene");
        EXPECT_FLOAT_EQ(BusSystem::InterstitialShownTime, 0.0f);
        // The two clocks are separate: an interstitial resets its own and leaves the rewarded one
        // at 50.
        EXPECT_FLOAT_EQ(BusSystem::RewardedVideoShownTime, 50.0f);
        EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), loadsBefore + 1);
        // The reload was requested during the frame before and is filled in this one.
        platform.RunFrames(1);
        EXPECT_TRUE(AdsWrapper::Instance().HasInterstitial());
    }
}

TEST_F(AdsWrapperTest, ARewardedAdvertisementRaisesTheRewardOnlyWhenEarnedAndReloadsWhenItEnds) {
    struct RewardCase {
        const char* name;
        ScriptedAdNetwork::ShowOutcome outcome;
        Events events;
    };
    // The reward comes before AdFinished, and both endings without a reward still raise AdFinished
    // but no FailedReward, which is kept for a show that could not begin.
    const RewardCase cases[] = {
        {"watched to the end", ScriptedAdNetwork::ShowOutcome::WatchedToEnd, {"AdStart", "Reward", "AdFinished"}},
        {"closed early", ScriptedAdNetwork::ShowOutcome::ClosedWithoutReward, {"AdStart", "AdFinished"}},
        {"broke off", ScriptedAdNetwork::ShowOutcome::FailsWhileShowing, {"AdStart", "AdFinished"}},
    };
    for (const RewardCase& reward : cases) {
        SCOPED_TRACE(reward.name);
        network.SetShowOutcome(AdFormat::Rewarded, reward.outcome);
        LoadBoth();
        AdsWrapper& ads = AdsWrapper::Instance();
        ASSERT_TRUE(ads.IsRewardedAdReady());
        const int loadsBefore = network.LoadCount(AdFormat::Rewarded);
        events.clear();
        BusSystem::RewardedVideoShownTime = 30.0f;

        ads.ShowRewardedAd();
        platform.RunFrames(1);

        EXPECT_EQ(events, reward.events);
        // The lose panel resets the reward clock, not the wrapper; and no scene follows a rewarded one.
        EXPECT_FLOAT_EQ(BusSystem::RewardedVideoShownTime, 30.0f);
        EXPECT_EQ(world.ActiveSceneName(), "Start");
        EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), loadsBefore + 1);
        // The reload has been requested but not yet filled, so for one frame there is no rewarded
        // advertisement to offer.
        EXPECT_FALSE(ads.IsRewardedAdReady());
        platform.RunFrames(1);
        EXPECT_TRUE(ads.IsRewardedAdReady());
    }
}

TEST_F(AdsWrapperTest, AfterFailedFirstLoadsNothingIsRetriedAndThePanelsTakeTheirPathsWithoutAdvertisements) {
    network.SetLoadOutcome(AdFormat::Interstitial, ScriptedAdNetwork::LoadOutcome::NoFill);
    network.SetLoadOutcome(AdFormat::Rewarded, ScriptedAdNetwork::LoadOutcome::NoFill);
    LoadBoth();
    // Even once the network could fill again, nothing asks it to.
    network.SetLoadOutcome(AdFormat::Interstitial, ScriptedAdNetwork::LoadOutcome::Fill);
    network.SetLoadOutcome(AdFormat::Rewarded, ScriptedAdNetwork::LoadOutcome::Fill);
    // Gives a delayed retry time to appear; the load counts of 1 at the end show that none did.
    platform.RunSeconds(5.0f);

    AdsWrapper& ads = AdsWrapper::Instance();
    EXPECT_FALSE(ads.HasInterstitial());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    ads.ShowRewardedAd();
    BusSystem::IsGameScene = true;
    BusSystem::totalLevelCount = 2;
    ads.ShowInterstitialAd();
    platform.RunSeconds(5.0f);

    // No AdStart in the list: the reward fails, and the interstitial call goes straight on to the
    // game scene.
    EXPECT_EQ(events, (Events{"FailedReward", "AdFinished"}));
    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
    // The single load of each kind is the failed one from LoadBoth. The reload after an ending
    // does not come into play here, since nothing was shown.
    EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(network.ShowCount(AdFormat::Interstitial) + network.ShowCount(AdFormat::Rewarded), 0);
}

// Holding an advertisement and being able to show it are separate questions: after expiry the
// wrapper still has the rewarded one, but it is not ready. Both show calls then act as if nothing
// had been loaded.
TEST_F(AdsWrapperTest, AnAdvertisementTheNetworkWillNotShowCountsAsNone) {
    LoadBoth();
    network.ExpireLoadedAds();
    AdsWrapper& ads = AdsWrapper::Instance();
    EXPECT_TRUE(ads.HasRewarded());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    ads.ShowRewardedAd();
    BusSystem::IsGameScene = false;
    ads.ShowInterstitialAd();
    platform.RunFrames(1);
    EXPECT_EQ(events, (Events{"FailedReward", "AdFinished"}));
    EXPECT_EQ(world.ActiveSceneName(), "MenuScene");
}

TEST_F(AdsWrapperTest, EachLoadAsksForTheUnitNamedOnTheBusAtThatMoment) {
    // Changed after SetUp but before the loads, so the requests must carry these names and not the
    // defaults. LoadBoth asks for the interstitial first, which fixes the two indexes.
    BusSystem::interstitial_ad = "remote-interstitial";
    BusSystem::rewarded_ad = "remote-rewarded";
    LoadBoth();
    ASSERT_EQ(network.Requests().size(), 2u);
    EXPECT_EQ(network.Requests()[0].UnitId, "remote-interstitial");
    EXPECT_EQ(network.Requests()[1].UnitId, "remote-rewarded");
}

TEST_F(AdsWrapperTest, TheHouseNetworkServesTheGamesOwnUnitsAndNoOthers) {
    Services::Ads::HouseAdNetwork house;
    Services::Ads::AdNetwork::SetCurrent(&house);
    AdsWrapper& ads = AdsWrapper::Instance();
    ads.LoadBannerAd();
    LoadBoth();
    // The house network takes LoadSeconds to fill a request, and the extra 0.1 makes sure the
    // frames run past that point.
    platform.RunSeconds(house.GetSettings().LoadSeconds + 0.1f);
    EXPECT_TRUE(ads.HasInterstitial());
    EXPECT_TRUE(ads.IsRewardedAdReady());
    ASSERT_NE(ads.Banner(), nullptr);
    EXPECT_TRUE(ads.Banner()->IsShowing());

    // Units from the database that the house network does not serve leave every slot empty.
    BusSystem::interstitial_ad = "remote-interstitial";
    BusSystem::rewarded_ad = "remote-rewarded";
    BusSystem::banner_ad = "remote-banner";
    // Removes the filled view, so the banner checked at the end comes from the load with the new
    // unit.
    ads.DestroyBannerAd();
    ads.LoadBannerAd();
    LoadBoth();
    platform.RunSeconds(house.GetSettings().LoadSeconds + 0.1f);
    // The slots were full a moment ago, so this also shows that a new load gives up the
    // advertisement held before, even when the load itself fails.
    EXPECT_FALSE(ads.HasInterstitial());
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_FALSE(ads.Banner()->IsShowing());
    // The banner and the current network pointer are both released here because `house` is a local
    // and is gone when the test body ends, before TearDown runs.
    ads.DestroyBannerAd();
    Services::Ads::AdNetwork::SetCurrent(&network);
}

}  // namespace
}  // namespace Src::Framework::AdsSystem
