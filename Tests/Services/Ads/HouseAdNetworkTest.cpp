/*
 * Drives a HouseAdNetwork inside a headless world whose time moves only when a test runs the
 * platform, so loads, countdowns and fades are checked at chosen moments. LoadAd asks for an
 * advertisement and steps past the load time, Listen turns its callbacks into entries of the
 * shared event list, and the tap helpers press a world point through the camera. A full-screen
 * test follows that order: load, listen, show, advance, tap, then compare the list. The last tests
 * cover the banner strip and the start-up answer.
 */
#include "Services/Ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Button.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Services/Ads/HouseAdCard.h"

namespace Services::Ads {
namespace {

using Events = std::vector<std::string>;

// Both the network's setting and the base of the waits: tests stop 0.1 s short of it to see no
// answer yet, then step beyond it.
constexpr float LoadSeconds = 0.5f;

class HouseAdNetworkTest : public ::testing::Test {
protected:
    // The tests depend on the other two values as well: an interstitial becomes closable after 3 s
    // and a rewarded card earns its reward after 5 s, so their waits (2.9 and 3.1, 4.8 and 5.1)
    // must change along with these.
    HouseAdNetworkTest() : network(HouseAdNetwork::Settings{LoadSeconds, 3.0f, 5.0f}) {
        camera = &world.CreateObject("Camera").AddComponent<Engine::Render::Camera>(7.5f);
    }

    // Loads one full-screen advertisement and waits for the answer.
    std::unique_ptr<FullScreenAd> LoadAd(AdFormat format, const std::string& unit) {
        std::unique_ptr<FullScreenAd> loaded;
        // The callback writes into a local variable, so the answer has to arrive before this
        // method returns. The 0.55 s run below, 0.05 s more than the load time, makes sure of
        // that.
        const auto keep = [&loaded, this](std::unique_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
            loaded = std::move(ad);
            if (error) events.push_back("load failed");
        };
        if (format == AdFormat::Interstitial) {
            network.LoadInterstitial(unit, keep);
        } else {
            network.LoadRewarded(unit, keep);
        }
        platform.RunSeconds(LoadSeconds + 0.05f);
        return loaded;
    }

    // Entries are appended in the order the callbacks come, so a test can compare the sequence as
    // well as the set.
    void Listen(FullScreenAd& ad) {
        ad.SetOnClosed([this] { events.push_back("closed"); });
        ad.SetOnFailed([this](const AdError&) { events.push_back("failed"); });
    }

    // Looks the card up afresh at each call, because it comes and goes with the advertisement. The
    // result is null when the world holds no card, so check it before use.
    HouseAdCard* Card() const { return world.FindFirst<HouseAdCard>(); }

    // Press and release each get a frame of their own; without the frame between them the world
    // would never run with the pointer down.
    void Tap(Engine::Vector3 worldPoint) {
        const Engine::Vector3 screen = camera->WorldToScreen(worldPoint, world.ScreenWidth(), world.ScreenHeight());
        platform.Press(screen.x, screen.y);
        platform.RunFrames(1);
        platform.Release();
        platform.RunFrames(1);
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on to
    // its own checks.
    void TapClose() {
        ASSERT_NE(Card(), nullptr);
        ASSERT_NE(Card()->CloseButton(), nullptr);
        Tap(Card()->CloseButton()->Object().Position());
    }

    Engine::World world;
    // Declared after the world because it is built on it; members are destroyed in reverse order,
    // so the world also outlives it.
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    HouseAdNetwork network;
    Engine::Render::Camera* camera = nullptr;
    Events events;
};

TEST_F(HouseAdNetworkTest, ALoadAnswersAfterItsLoadTimeAndOnlyForTheHouseUnits) {
    struct LoadCase {
        AdFormat format;
        const char* unit;
        bool fills;
    };
    const LoadCase cases[] = {
        {AdFormat::Interstitial, HouseAdNetwork::InterstitialUnit, true},
        {AdFormat::Rewarded, HouseAdNetwork::RewardedUnit, true},
        {AdFormat::Interstitial, "remote-interstitial", false},
        // A unit of the wrong kind is not served either.
        {AdFormat::Rewarded, HouseAdNetwork::InterstitialUnit, false},
    };
    for (const LoadCase& load : cases) {
        SCOPED_TRACE(load.unit);
        // Counting the answers catches a callback that comes twice, which the stored result alone
        // would hide.
        int answers = 0;
        std::unique_ptr<FullScreenAd> loaded;
        std::optional<AdError> failure;
        const auto keep = [&](std::unique_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
            ++answers;
            loaded = std::move(ad);
            failure = error;
        };
        if (load.format == AdFormat::Interstitial) {
            network.LoadInterstitial(load.unit, keep);
        } else {
            network.LoadRewarded(load.unit, keep);
        }
        // The first check falls at 0.4 s and the second at 0.55 s, on either side of the 0.5 s
        // load time.
        platform.RunSeconds(LoadSeconds - 0.1f);
        EXPECT_EQ(answers, 0);
        platform.RunSeconds(0.15f);
        ASSERT_EQ(answers, 1);
        // An answer carries either an advertisement or an error, never both and never neither.
        EXPECT_EQ(loaded != nullptr, load.fills);
        EXPECT_EQ(failure.has_value(), !load.fills);
        if (loaded) {
            EXPECT_EQ(loaded->Format(), load.format);
            EXPECT_TRUE(loaded->CanShow());
        }
    }
}

TEST_F(HouseAdNetworkTest, TheInterstitialCardCanBeClosedOnlyAfterItsCountdown) {
    std::unique_ptr<FullScreenAd> ad = LoadAd(AdFormat::Interstitial, HouseAdNetwork::InterstitialUnit);
    ASSERT_NE(ad, nullptr);
    Listen(*ad);
    ad->Show();
    EXPECT_FALSE(ad->CanShow());
    // At 2.9 s of the 3 s countdown 0.1 s is left, and the label still reads 1: the remaining time
    // is rounded up. The close button already exists but is inactive.
    platform.RunSeconds(2.9f);
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->IsClosable());
    EXPECT_FALSE(Card()->CloseButton()->Object().ActiveInHierarchy());
    EXPECT_EQ(Card()->Countdown()->Text(), "Close in 1");

    platform.RunSeconds(0.2f);
    EXPECT_TRUE(Card()->CloseButton()->Object().ActiveInHierarchy());
    TapClose();
    platform.RunFrames(1);
    // The closing is reported when the fade begins, not when the card is gone. The button must
    // stop reacting in the meantime, or another tap could land on a card that is already closed.
    EXPECT_EQ(events, Events{"closed"});
    ASSERT_NE(Card(), nullptr) << "the closed card fades out";
    EXPECT_FALSE(Card()->CloseButton()->Interactable);
    platform.RunSeconds(HouseAdCard::FadeOutSeconds + 0.05f);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(HouseAdNetworkTest, TheCardKeepsTheFramesComingWhileItCountsDownAndThenLetsTheLoopSleep) {
    std::unique_ptr<FullScreenAd> ad = LoadAd(AdFormat::Rewarded, HouseAdNetwork::RewardedUnit);
    ASSERT_NE(ad, nullptr);
    ad->Show([](const AdReward&) {});
    // Between two steps of the countdown nothing on the card changes, yet the next frame is wanted.
    platform.RunSeconds(1.5f);
    // Zero means that work is due at once, so the loop may not sleep. At 1.5 s the countdown is
    // running; at 5.5 s in all the 5 s are over and the wait becomes positive, though the card is
    // still open.
    EXPECT_EQ(world.SecondsUntilWork(), 0.0);
    platform.RunSeconds(4.0f);  // closable and rewarded: nothing is counted any more
    EXPECT_GT(world.SecondsUntilWork(), 0.0);
}

TEST_F(HouseAdNetworkTest, TheRewardedCardRewardsOnlyWhenWatchedToItsEnd) {
    struct WatchCase {
        const char* name;
        float watchSeconds;
        Events events;
    };
    const WatchCase cases[] = {
        {"closed after 2 s", 2.0f, {"closed"}},
        {"closed just before the end", 4.8f, {"closed"}},
        {"watched to the end", 5.1f, {"reward", "closed"}},
    };
    for (const WatchCase& watch : cases) {
        SCOPED_TRACE(watch.name);
        // The cases share one fixture, so entries of the previous case have to go first.
        events.clear();
        std::unique_ptr<FullScreenAd> ad = LoadAd(AdFormat::Rewarded, HouseAdNetwork::RewardedUnit);
        ASSERT_NE(ad, nullptr);
        Listen(*ad);
        // The reward has its own callback, passed to Show. For the 5.1 s case it has to come
        // before the closing, since the expected list is ordered.
        ad->Show([this](const AdReward&) { events.push_back("reward"); });
        platform.RunSeconds(watch.watchSeconds);
        // The player may leave a rewarded card at any time.
        ASSERT_NE(Card(), nullptr);
        EXPECT_TRUE(Card()->IsClosable());
        TapClose();
        platform.RunFrames(1);
        EXPECT_EQ(events, watch.events);
    }
}

TEST_F(HouseAdNetworkTest, TheCardIsDrawnOnTopAndKeepsPressesFromWhatIsBelow) {
    int clicksBelow = 0;
    Engine::SceneObject& below = world.CreateObject("Panel Button");
    below.SetPosition({0.0f, -5.0f, 0.0f});
    // The button gets a high sorting order and a place inside the camera's view, so that the tap
    // would reach it if the card did not take the press.
    below.AddComponent<Engine::Render::Button>(4.0f, 2.0f, [&clicksBelow] { ++clicksBelow; }).SortingOrder = 100;
    std::unique_ptr<FullScreenAd> ad = LoadAd(AdFormat::Interstitial, HouseAdNetwork::InterstitialUnit);
    ASSERT_NE(ad, nullptr);
    ad->Show();
    platform.RunFrames(1);

    Tap({0.0f, -5.0f, 0.0f});
    EXPECT_EQ(clicksBelow, 0);
    ASSERT_NE(Card(), nullptr);
    for (const auto* renderer : Card()->Object().GetComponentsInChildren<Engine::Render::Renderer>(true)) {
        EXPECT_GE(renderer->SortingOrder(), HouseAdCard::SortingOrder);
    }
    // A card shown once cannot be shown again.
    Listen(*ad);
    // Listening starts only after the first Show, so the single entry must come from this second
    // attempt.
    ad->Show();
    platform.RunFrames(1);
    EXPECT_EQ(events, Events{"failed"});
}

TEST_F(HouseAdNetworkTest, ACardTakenAwayBeforeItIsClosedReportsAFailureAndADestroyedAdReportsNothing) {
    std::unique_ptr<FullScreenAd> first = LoadAd(AdFormat::Rewarded, HouseAdNetwork::RewardedUnit);
    ASSERT_NE(first, nullptr);
    Listen(*first);
    first->Show();
    platform.RunFrames(1);
    // Removes the card through the world instead of through the advertisement, which has to notice
    // by itself and report the failure.
    world.Destroy(Card()->Object());
    platform.RunFrames(2);
    EXPECT_EQ(events, Events{"failed"});

    events.clear();
    std::unique_ptr<FullScreenAd> second = LoadAd(AdFormat::Rewarded, HouseAdNetwork::RewardedUnit);
    ASSERT_NE(second, nullptr);
    Listen(*second);
    second->Show();
    platform.RunFrames(1);
    second->Destroy();
    // Runs past the 5 s watch time, so a countdown that outlived its advertisement would have had
    // time to call back.
    platform.RunSeconds(6.0f);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(HouseAdNetworkTest, TheBannerIsAStripAtTheTopThatShowsOnceLoadedAndGoesWhenDestroyed) {
    const AdSize size = network.AnchoredAdaptiveBannerSize(world.ScreenWidth());
    EXPECT_EQ(size.Width, world.ScreenWidth());
    std::unique_ptr<BannerView> banner = network.CreateBanner(HouseAdNetwork::BannerUnit, size, AdPosition::Top);
    std::unique_ptr<BannerView> unknown = network.CreateBanner("remote-banner", size, AdPosition::Top);
    banner->Load();
    unknown->Load();
    platform.RunSeconds(LoadSeconds - 0.1f);
    EXPECT_FALSE(banner->IsShowing());
    platform.RunSeconds(0.2f);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_FALSE(unknown->IsShowing());

    const Engine::SceneObject* strip = world.FindObject("House Banner");
    ASSERT_NE(strip, nullptr);
    const float pixelsPerUnit = camera->PixelsPerUnit(world.ScreenWidth(), world.ScreenHeight());
    // The banner's size is in pixels while the strip is placed in world units. Its position is its
    // centre, half a height below the top edge: a strip 1 unit high would sit at 7.5 - 0.5 = 7.0.
    const float height = static_cast<float>(size.Height) / pixelsPerUnit;
    EXPECT_NEAR(strip->Position().y, camera->OrthographicSize() - height * 0.5f, 1e-4f);

    // The camera shows more of the world (a taller page): the strip moves to the new top edge.
    camera->SetOrthographicSize(10.0f);
    platform.RunFrames(1);
    // The expected value reuses the height computed before the camera changed: the strip follows
    // the edge but keeps its distance of half that height.
    EXPECT_NEAR(strip->Position().y, 10.0f - height * 0.5f, 1e-4f);

    banner->Destroy();
    platform.RunFrames(1);
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(world.FindObject("House Banner"), nullptr);
    // A destroyed view takes no more loads.
    banner->Load();
    platform.RunSeconds(LoadSeconds + 0.1f);
    EXPECT_EQ(world.FindObject("House Banner"), nullptr);
}

TEST_F(HouseAdNetworkTest, StartingUpAnswersThroughTheMainThreadQueue) {
    std::optional<InitializationStatus> status;
    network.Initialize([&status](const std::optional<InitializationStatus>& given) { status = given; });
    // The answer must not come from inside the call; it waits for the next frame.
    EXPECT_FALSE(status.has_value());
    platform.RunFrames(1);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->Ready);
    EXPECT_TRUE(network.IsInitialized());
}

}  // namespace
}  // namespace Services::Ads
