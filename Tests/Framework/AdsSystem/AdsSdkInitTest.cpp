/*
 * Checks that opening a scene with the start-up component starts the advertisement network once
 * and then requests the first loads. The fixture installs a scripted network before the scene
 * opens, runs a few headless frames, and the tests read back what the network was asked to do.
 */
#include "Framework/AdsSystem/AdsSdkInit.h"

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/AdsSystem/AdsWrapper.h"
#include "Framework/Main/BusSystem.h"
#include "Services/Ads/ScriptedAdNetwork.h"

namespace Src::Framework::AdsSystem {
namespace {

using Main::BusSystem;
using Services::Ads::AdFormat;

class AdsSdkInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        Services::Ads::AdNetwork::SetCurrent(&network);
        // The function runs on every load of the scene, so opening it twice creates a second
        // component, which the first test relies on.
        world.RegisterScene("Start",
                            [](Engine::World& w) { w.CreateObject("Ads Sdk Init").AddComponent<AdsSdkInit>(); });
    }
    void TearDown() override {
        BusSystem::ResetForTests();
        // The current network is a static pointer, so it is cleared before the fixture's own
        // network is destroyed.
        Services::Ads::AdNetwork::SetCurrent(nullptr);
    }

    void OpenScene() {
        world.LoadScene("Start");
        platform.RunFrames(5);
    }

    Services::Ads::ScriptedAdNetwork network;
    // Declared before the platform, which is built from a reference to it.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world};
};

TEST_F(AdsSdkInitTest, TheNetworkStartsOnceAndThenLoadsTheInterstitialAndTheRewardedOne) {
    OpenScene();
    ASSERT_TRUE(network.Options().has_value());
    EXPECT_TRUE(network.Options()->PauseAppOnBackground);
    EXPECT_TRUE(network.Options()->RaiseEventsOnMainThread);
    EXPECT_FALSE(network.Options()->SameAppKeyEnabled);
    EXPECT_TRUE(BusSystem::IsAdsInitCompleted);
    // In this order, and no banner: that waits for the first board.
    ASSERT_EQ(network.Requests().size(), 2u);
    EXPECT_EQ(network.Requests()[0].Format, AdFormat::Interstitial);
    EXPECT_EQ(network.Requests()[1].Format, AdFormat::Rewarded);
    EXPECT_TRUE(AdsWrapper::Instance().IsRewardedAdReady());

    // The scene opens again later in the run: no second start, no extra loads.
    OpenScene();
    EXPECT_EQ(network.InitializeCount(), 1);
    EXPECT_EQ(network.Requests().size(), 2u);
}

// The network is started, as the count of 1 shows, but without a status the bus flag stays false
// and nothing is loaded.
TEST_F(AdsSdkInitTest, AStartWithoutAStatusIsIgnored) {
    network.SetInitializationStatus(std::nullopt);
    OpenScene();
    EXPECT_EQ(network.InitializeCount(), 1);
    EXPECT_FALSE(BusSystem::IsAdsInitCompleted);
    EXPECT_TRUE(network.Requests().empty());
}

}  // namespace
}  // namespace Src::Framework::AdsSystem
