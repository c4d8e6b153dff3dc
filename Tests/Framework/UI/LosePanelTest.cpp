/*
 * Ends games on a headless platform and checks which layout the lose panel brings up, what a
 * rewarded revive changes, and how Retry and Cancel leave the level. A test opens the level with
 * or without loaded ads, ends the game through the static BusSystem with Lose, clicks a button and
 * then runs frames, because ad results and scene loads arrive after the click. The inherited
 * fixture supplies the world, the ad network whose outcomes are set beforehand, the pacing clocks
 * and the recorded events. An outcome has to be set before the click that shows the ad.
 */
#include "Framework/UI/LosePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Render/TextLabel.h"
#include "Framework/UI/EndPanelFixture.h"

namespace Src::Framework::UI {
namespace {

using AdsSystem::AdsWrapper;
using Main::BusSystem;
using Services::Ads::AdFormat;

// Holds plain pointers into the world. Build overwrites them, so after a level is opened again
// they must be read afresh and never kept from the panel before it.
class LosePanelTest : public Testing::EndPanelFixture {
protected:
    void SetUp() override {
        EndPanelFixture::SetUp();
        // The base set-up comes first because Build creates objects in its world and runs a frame
        // on its platform.
        Build();
    }

    void Build() override {
        Engine::SceneObject& root = world.CreateObject("Lose Panel");
        // The root is off from the beginning, so finding it active later proves that the loss
        // switched it on.
        root.SetActive(false);
        Engine::SceneObject& holder = world.CreateObject("View Holder", &root);
        holder.SetLocalScale(Engine::Vector3::One() * LosePanel::HiddenScale);
        // The move counter lives outside the panel root, so hiding the panel leaves the counter
        // and its label active.
        Engine::SceneObject& counter = world.CreateObject("Moves");
        movesLabel = &counter.AddComponent<Engine::Render::TextLabel>("0");
        moves = &counter.AddComponent<InputSystem::MoveController>();
        moves->MovesCount = movesLabel;
        // The controller has an object of its own. Were it under the root, switching the root off
        // would also deactivate the component that has to show it again.
        panel = &world.CreateObject("Lose Panel Controller").AddComponent<LosePanel>();
        panel->MoveController = moves;
        panel->LosePanelRoot = root;
        panel->ViewHolder = holder;
        // Both retry buttons call the same Retry and differ only in the layout they belong to:
        // this one stands alone, the next stands beside the Add Moves button.
        panel->RetryButtonAlone = AddButton(holder, "Retry", *panel, &LosePanel::Retry);
        panel->RetryButtonWithAddMoves = AddButton(holder, "Retry With Add Moves", *panel, &LosePanel::Retry);
        panel->AddMovesButton = AddButton(holder, "Add Moves", *panel, &LosePanel::AddFiveMoves);
        panel->CancelButton = AddButton(holder, "Cancel", *panel, &LosePanel::Cancel);
        panel->LoseSound = Engine::Audio::MakeClip("lose", {0, 100, 0});
        platform.RunFrames(1);
    }

    // Sets the reason before raising the event, since a handler that reads the flag during the
    // call would otherwise see the reason of the previous loss. The second that follows is long
    // enough for the pop-in, which the tests expect to have reached full scale afterwards.
    void Lose(bool byMoves) {
        BusSystem::IsLostByOutOfMove = byMoves;
        BusSystem::CallGameEndEvent(false);
        platform.RunSeconds(1.0f);
    }

    // Which layout is up, and whether its buttons take presses.
    void ExpectLayout(bool withRevive) {
        EXPECT_TRUE(panel->LosePanelRoot->ActiveSelf());
        EXPECT_EQ(panel->RetryButtonAlone->Object().ActiveSelf(), !withRevive);
        EXPECT_EQ(panel->RetryButtonWithAddMoves->Object().ActiveSelf(), withRevive);
        EXPECT_EQ(panel->AddMovesButton->Object().ActiveSelf(), withRevive);
        // Only the buttons of the layout on show are checked for presses, as the hidden ones may
        // be left in either state. Cancel belongs to both layouts.
        if (withRevive) {
            EXPECT_TRUE(panel->RetryButtonWithAddMoves->Interactable);
            EXPECT_TRUE(panel->AddMovesButton->Interactable);
        } else {
            EXPECT_TRUE(panel->RetryButtonAlone->Interactable);
        }
        EXPECT_TRUE(panel->CancelButton->Interactable);
    }

    // Needs a loss with the offer up and a rewarded ad ready. The outcome is set before the click
    // because the click starts the ad; the two frames let it end and hand over its reward.
    void Revive() {
        network.SetShowOutcome(AdFormat::Rewarded, ShowOutcome::WatchedToEnd);
        panel->AddMovesButton->Click();
        platform.RunFrames(2);
    }

    LosePanel* panel = nullptr;
    InputSystem::MoveController* moves = nullptr;
    Engine::Render::TextLabel* movesLabel = nullptr;
};

TEST_F(LosePanelTest, TheReviveIsOfferedOnlyForALossByMovesWithNoReviveYetAndAnAdvertisementReady) {
    struct OfferCase {
        const char* name;
        bool byMoves;
        bool revivedBefore;
        bool adReady;
        bool offered;
    };
    // The first row meets all three conditions. The next three break one condition each, so a rule
    // that dropped any of them would fail on its own row, and the last row breaks two at once.
    const OfferCase cases[] = {
        {"out of moves, first loss, ad ready", true, false, true, true},
        {"board full", false, false, true, false},
        {"out of moves after a revive", true, true, true, false},
        {"out of moves, no ad", true, false, false, false},
        {"board full, no ad", false, false, false, false},
    };
    for (const OfferCase& offer : cases) {
        SCOPED_TRACE(offer.name);
        OpenLevelWithAds();
        if (offer.revivedBefore) {
            Lose(true);
            Revive();
            // Stops here if the revive did not arrive, so that a failed preparation is not
            // mistaken for a wrong layout below.
            ASSERT_TRUE(panel->IsMoveReviveSelected());
            platform.RunFrames(1);  // the next rewarded advertisement arrives
        }
        // Expires the ads before the loss, because the panel picks its layout when the loss comes
        // in. The assertion after it confirms that the row's precondition really holds.
        if (!offer.adReady) network.ExpireLoadedAds();
        ASSERT_EQ(AdsWrapper::Instance().IsRewardedAdReady(), offer.adReady);
        Lose(offer.byMoves);
        ExpectLayout(offer.offered);
        EXPECT_FLOAT_EQ(panel->ViewHolder->LocalScale().x, 1.0f);
        EXPECT_EQ(platform.Audio().Played().back().clipName, "lose");
    }
}

TEST_F(LosePanelTest, ARevivePutsFiveMovesOnAnEmptyCounterAndPlayGoesOnOnTheSameBoard) {
    LoadAds();
    // Both clocks start away from zero, so the zero found in RewardedVideoShownTime at the end can
    // only come from a reset.
    SetClocks(50.0f, 50.0f);
    moves->Moves = 0;
    Lose(true);
    panel->AddMovesButton->Click();
    // The banner goes in the same call as the click and is back one frame later, when the ad has
    // finished.
    EXPECT_FALSE(AdsWrapper::Instance().HasBanner());
    platform.RunFrames(1);

    // The order matters as well as the content: the reward is given and play restarts before the
    // ad reports its end.
    EXPECT_EQ(events, (Events{"AdStart", "Reward", "GameStart", "CreatePlayerNumber", "AdFinished"}));
    EXPECT_EQ(moves->Moves, 5);
    EXPECT_EQ(movesLabel->Text(), "5");
    EXPECT_FALSE(panel->LosePanelRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->ViewHolder->LocalScale().x, LosePanel::HiddenScale);
    EXPECT_TRUE(panel->IsMoveReviveSelected());
    EXPECT_TRUE(AdsWrapper::Instance().HasBanner());
    // A fresh reward holds back the next interstitial.
    EXPECT_FLOAT_EQ(BusSystem::RewardedVideoShownTime, 0.0f);
    // No scene was built, which is what shows that the old board is still in play.
    EXPECT_EQ(Builds("GameScene") + Builds("MenuScene"), 0);
}

TEST_F(LosePanelTest, WhenTheAdvertisementIsGoneByThePressTheLevelIsRetried) {
    LoadAds();
    Lose(true);
    ExpectLayout(true);
    // Expires the ad after the layout was chosen, so the Add Moves button is still up with nothing
    // left to show. The press then reports FailedReward, gives no moves and falls through to a
    // retry, which loads GameScene within two frames.
    network.ExpireLoadedAds();
    panel->AddMovesButton->Click();
    EXPECT_EQ(events, Events{"FailedReward"});
    EXPECT_EQ(moves->Moves, 0);
    EXPECT_FALSE(panel->RetryButtonWithAddMoves->Interactable);
    platform.RunFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
    EXPECT_TRUE(BusSystem::IsGameScene);
}

TEST_F(LosePanelTest, AnAdvertisementEndedWithoutItsRewardGivesThePanelBack) {
    for (const auto outcome : {ShowOutcome::ClosedWithoutReward, ShowOutcome::FailsWhileShowing}) {
        SCOPED_TRACE(outcome == ShowOutcome::ClosedWithoutReward ? "closed early" : "broke off");
        OpenLevelWithAds();
        moves->Moves = 0;
        Lose(true);
        network.SetShowOutcome(AdFormat::Rewarded, outcome);
        panel->AddMovesButton->Click();
        // While the ad is up even Cancel is locked, so the player cannot leave during the wait for
        // its result.
        EXPECT_FALSE(panel->CancelButton->Interactable);
        platform.RunFrames(1);

        // Neither Reward nor GameStart may appear, and no scene load may be pending: unlike an ad
        // that was gone before the press, one that broke off does not cause a retry.
        EXPECT_EQ(events, (Events{"AdStart", "AdFinished"}));
        EXPECT_FALSE(panel->IsWaitingForReward());
        EXPECT_EQ(moves->Moves, 0);
        EXPECT_FALSE(world.IsSceneLoadPending());
        EXPECT_TRUE(AdsWrapper::Instance().HasBanner());
        // The advertisement just seen is spent; Retry and cancel work at once.
        ExpectLayout(false);
        // The next one is ready a frame later, and with it the offer comes back.
        platform.RunFrames(2);
        ExpectLayout(true);

        // Goes through a full revive on the same panel, which proves that the failed attempt did
        // not use up the one revive.
        Revive();
        EXPECT_EQ(moves->Moves, 5);
        EXPECT_FALSE(panel->LosePanelRoot->ActiveSelf());
    }
}

TEST_F(LosePanelTest, RetryAndCancelLeadOnThroughAnInterstitialOnlyWhenThePacingRuleAllowsIt) {
    struct LeaveCase {
        const char* name;
        bool retry;
        float interstitialShown;
        float rewardedShown;
        const char* scene;
        bool interstitial;
    };
    // An interstitial clock set to 39 is too soon and one set to 40 is due. A reward 20 s ago does
    // not hold the interstitial back, but one 5 s ago does, even with the interstitial clock at
    // 100.
    const LeaveCase cases[] = {
        {"Retry, too soon", true, 39.0f, 39.0f, "GameScene", false},
        {"Retry, due", true, 40.0f, 20.0f, "GameScene", true},
        {"Retry, a reward 5 s ago", true, 100.0f, 5.0f, "GameScene", false},
        {"cancel, too soon", false, 10.0f, 100.0f, "MenuScene", false},
        {"cancel, due", false, 100.0f, 100.0f, "MenuScene", true},
    };
    for (const LeaveCase& leave : cases) {
        SCOPED_TRACE(leave.name);
        OpenLevelWithAds();
        BusSystem::totalLevelCount = 3;
        SetClocks(leave.interstitialShown, leave.rewardedShown);
        // The network's count runs on through all the rows, so each row compares with its own
        // starting value.
        const int interstitialsBefore = network.ShowCount(AdFormat::Interstitial);
        // A loss that is not by moves brings up the layout without a revive, which is why
        // RetryButtonAlone is the one clicked below.
        Lose(false);
        if (leave.retry) {
            panel->RetryButtonAlone->Click();
        } else {
            panel->CancelButton->Click();
        }
        ExpectLeftFor(leave.scene, leave.interstitial, interstitialsBefore);
        EXPECT_EQ(BusSystem::IsGameScene, leave.retry);
    }
}

TEST_F(LosePanelTest, OnlyTheFirstTapOnAnyButtonCounts) {
    struct TapCase {
        const char* name;
        // A pointer to member lets a row name its button before the panel exists; it is applied to
        // whichever panel the current level has.
        Engine::Ref<Engine::Render::Button> LosePanel::*button;
    };
    const TapCase cases[] = {
        {"Retry", &LosePanel::RetryButtonWithAddMoves},
        {"add moves", &LosePanel::AddMovesButton},
        {"cancel", &LosePanel::CancelButton},
    };
    for (const TapCase& tap : cases) {
        SCOPED_TRACE(tap.name);
        OpenLevelWithAds();
        // Long enough for an interstitial, and an advertisement that ends without its reward.
        SetClocks(50.0f, 50.0f);
        network.SetShowOutcome(AdFormat::Rewarded, ShowOutcome::ClosedWithoutReward);
        const int rewardedBefore = network.ShowCount(AdFormat::Rewarded);
        const int interstitialsBefore = network.ShowCount(AdFormat::Interstitial);
        Lose(true);
        Engine::Render::Button& first = *(panel->*tap.button);
        first.Click();
        first.Click();
        // No frame runs between the taps, so the lock has to take hold inside the first click.
        // This loop also taps the first button a third time.
        for (const TapCase& other : cases) (panel->*other.button)->Click();

        const int rewarded = network.ShowCount(AdFormat::Rewarded) - rewardedBefore;
        const int interstitials = network.ShowCount(AdFormat::Interstitial) - interstitialsBefore;
        // One ad in total means one action went through: a rewarded ad for Add Moves, an
        // interstitial for Retry or Cancel. A second action slipping past the lock would raise the
        // sum.
        EXPECT_EQ(rewarded + interstitials, 1);
        EXPECT_EQ(rewarded, tap.button == &LosePanel::AddMovesButton ? 1 : 0);
    }
}

// Runs the same panel and helpers with WithMenu answering false, for a game that has no menu scene
// to go to.
class LosePanelWithoutMenuTest : public LosePanelTest {
protected:
    bool WithMenu() const override { return false; }
};

TEST_F(LosePanelWithoutMenuTest, CancelStaysInTheGameWhenThereIsNoMenu) {
    Lose(false);
    panel->CancelButton->Click();
    platform.RunFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    // Cancel had locked the buttons, so they must take presses again once there turns out to be
    // nowhere to go; otherwise the player would be stuck on the panel.
    ExpectLayout(false);
}

}  // namespace
}  // namespace Src::Framework::UI
