/*
 * Checks that a win is stored before the win panel shows anything, that the panel then pops in
 * with its stars, and that its buttons lead on correctly. Win writes the earlier progress and
 * raises the game-end event; the panel stores the next level, waits for the storage to be
 * committed and only then switches its root on. A probe under that root reads the progress file at
 * that moment, which proves the order. Later steps are reached by running the platform's time.
 */
#include "Framework/UI/WinPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Storage/CommitWatch.h"
#include "Framework/UI/EndPanelFixture.h"

namespace Src::Framework::UI {
namespace {

using LoaderSystem::LevelFiles;
using Main::BusSystem;

// Reads the stored progress the moment the panel's content becomes visible.
class ProgressProbe final : public Engine::Component {
public:
    // Empty until the probe has been enabled, which tells a panel that was never shown from one
    // shown with progress 0.
    std::optional<int> SeenLastLevelNo;

protected:
    void OnEnable() override { SeenLastLevelNo = LevelFiles::ReadProgress().lastLevelNo; }
};

class WinPanelTest : public Testing::EndPanelFixture {
protected:
    void SetUp() override {
        EndPanelFixture::SetUp();
        Build();
    }

    // Also called by tests that have opened a fresh level or prepared another progress file; it
    // points panel, probe and score at the new objects.
    void Build() override {
        Engine::SceneObject& root = world.CreateObject("Win Panel");
        root.SetActive(false);
        Engine::SceneObject& holder = world.CreateObject("View Holder", &root);
        holder.SetLocalScale(Engine::Vector3::One() * 0.35f);
        // The root is already inactive here, so adding the probe does not enable it. Its first
        // OnEnable comes when the panel switches the root on.
        probe = &world.CreateObject("Probe", &root).AddComponent<ProgressProbe>();
        score = &world.CreateObject("Score").AddComponent<GameBoard::ScoreSystem::ScoreManager>();
        panel = &world.CreateObject("Win Panel Controller").AddComponent<WinPanel>();
        panel->WinPanelRoot = root;
        panel->ViewHolder = holder;
        panel->Star1 = Star(holder, "Star 1");
        panel->Star2 = Star(holder, "Star 2");
        panel->Star3 = Star(holder, "Star 3");
        panel->NextButton = AddButton(holder, "Next", *panel, &WinPanel::Next);
        // Next starts hidden and a win has to bring it up, as the points test checks.
        panel->NextButton->Object().SetActive(false);
        panel->CancelButton = AddButton(holder, "Cancel", *panel, &WinPanel::Cancel);
        panel->WinnerParticles = &world.CreateObject("Particles", &holder);
        panel->WinnerParticles->SetActive(false);
        panel->PointsText = world.CreateObject("Points", &holder).AddComponent<Engine::Render::TextLabel>("Points: 0");
        panel->ScoreManager = score;
        panel->WinSound = Engine::Audio::MakeClip("win", {0, 100, 0});
        platform.RunFrames(1);
    }

    Engine::SceneObject& Star(Engine::SceneObject& holder, const char* name) {
        Engine::SceneObject& star = world.CreateObject(name, &holder);
        star.SetLocalScale(Engine::Vector3::One() * 0.2f);
        star.SetActive(false);
        return star;
    }

    // The earlier progress and the level count are set before the event, because the win is stored
    // while the event is being handled. With 2 before and 3 levels in total, the win reaches the
    // last level.
    void Win(int lastLevelNoBefore, int totalLevelCount) {
        LevelFiles::WriteProgress({lastLevelNoBefore, 3});
        BusSystem::totalLevelCount = totalLevelCount;
        BusSystem::CallGameEndEvent(true);
    }

    WinPanel* panel = nullptr;
    ProgressProbe* probe = nullptr;
    GameBoard::ScoreSystem::ScoreManager* score = nullptr;
};

TEST_F(WinPanelTest, AWinStoresTheNextLevelBeforeAnythingIsShown) {
    struct StoreCase {
        const char* name;
        const char* progressFile;  // nullptr: no file
        int stored;
    };
    // A win adds one to the stored position: 4 becomes 5. The largest int stays as it is, since
    // adding one would overflow. A missing or broken file counts as 0 and so gives 1.
    const StoreCase cases[] = {
        {"four levels won before", R"({"lastLevelNo": 4, "repeatedTime": 2})", 5},
        {"the largest position, edited in", R"({"lastLevelNo": 2147483647})", 2147483647},
        {"no progress file yet", nullptr, 1},
        {"a broken progress file", "{ not json", 1},
    };
    for (const StoreCase& store : cases) {
        SCOPED_TRACE(store.name);
        OpenLevel();
        // Removes the file first so that the row without one does not find what the row before it
        // stored.
        std::filesystem::remove(folder.PathOf(LevelFiles::ProgressName));
        if (store.progressFile != nullptr) Write(LevelFiles::ProgressName, store.progressFile);
        Build();
        const Engine::LogCapture log;
        BusSystem::CallGameEndEvent(true);

        // An unreadable file is only logged, and counts as no level won.
        EXPECT_EQ(log.Contains(LevelFiles::ProgressName), store.stored == 1);
        // The probe read the file as the root was switched on, so the new value here means that it
        // was stored first.
        EXPECT_EQ(probe->SeenLastLevelNo, store.stored);
        // The first row starts with a repeatedTime of 2 and still expects 0, so a win also clears
        // that field.
        EXPECT_EQ(LevelFiles::ReadProgress(), (LoaderSystem::LevelLoaderData{store.stored, 0}));
        EXPECT_EQ(BusSystem::lastWonLevel, store.stored);
    }
}

TEST_F(WinPanelTest, AWinShowsThePointsPopsInAndThenBringsInTheStarsOneAfterAnother) {
    score->SetScore(1250);
    Win(0, 3);
    EXPECT_EQ(panel->PointsText->Text(), "Points: 1250");
    // Has to be an assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(platform.Audio().Played().empty());
    EXPECT_EQ(platform.Audio().Played().back().clipName, "win");
    EXPECT_TRUE(panel->WinPanelRoot->ActiveSelf());
    EXPECT_TRUE(panel->NextButton->Object().ActiveSelf());

    // 0.45 s up to 1.15, 0.35 s back to 1: the stars wait for the whole pop-in.
    platform.RunSeconds(0.5f);
    // At 0.5 s the holder is 0.05 s into its way back from 1.15, so it is still above 1.1.
    EXPECT_GT(panel->ViewHolder->LocalScale().x, 1.1f);
    EXPECT_FALSE(panel->Star1->ActiveSelf());
    // Brings the time to 0.82 s, just past the 0.8 s pop-in: the particles and the first star are
    // up and the second is not. The next steps reach 1.07 s and 1.32 s, each bringing in one more
    // star, and the last leaves time for all three to grow to full size.
    platform.RunSeconds(0.32f);
    EXPECT_FLOAT_EQ(panel->ViewHolder->LocalScale().x, 1.0f);
    EXPECT_TRUE(panel->WinnerParticles->ActiveSelf());
    EXPECT_TRUE(panel->Star1->ActiveSelf());
    EXPECT_FALSE(panel->Star2->ActiveSelf());
    platform.RunSeconds(0.25f);
    EXPECT_TRUE(panel->Star2->ActiveSelf());
    EXPECT_FALSE(panel->Star3->ActiveSelf());
    platform.RunSeconds(0.25f);
    EXPECT_TRUE(panel->Star3->ActiveSelf());
    platform.RunSeconds(0.3f);
    for (const auto* star : {panel->Star1.Get(), panel->Star2.Get(), panel->Star3.Get()}) {
        EXPECT_FLOAT_EQ(star->LocalScale().x, 1.0f);
    }
}

// Stands in for a browser whose copies to IndexedDB are still on their way.
int uncommittedWrites = 0;
// The watch is given the address of a plain function, which cannot carry state of its own, so the
// count it returns lives in a variable outside the fixture.
int UncommittedWrites() { return uncommittedWrites; }

TEST_F(WinPanelTest, ThePanelWaitsUntilTheStoredWinIsCommitted) {
    struct Case {
        const char* name;
        bool commitEnds;  // false: the commit never ends, and the panel shows after its longest wait
    };
    const Case cases[] = {{"the commit ends after a few frames", true}, {"the commit never ends", false}};
    // The hook is shared by the whole program, so it is taken out again after the loop; otherwise
    // later wins would wait on this count.
    Engine::Storage::CommitWatch::SetPendingCount(&UncommittedWrites);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLevel();
        Build();
        // The write must count as pending before the win, or the panel would find nothing to wait
        // for and show at once.
        uncommittedWrites = 1;
        const Engine::LogCapture log;
        Win(0, 3);
        EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 1) << "stored at once";
        platform.RunSeconds(0.5f);
        EXPECT_FALSE(panel->WinPanelRoot->ActiveSelf());
        EXPECT_FALSE(probe->SeenLastLevelNo.has_value());
        if (c.commitEnds) {
            uncommittedWrites = 0;
            // One frame is enough once the count is zero, so the panel has to look at it frame by
            // frame. This way out logs nothing.
            platform.RunFrames(1);
            EXPECT_TRUE(panel->WinPanelRoot->ActiveSelf());
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // With the 0.5 s already run this stops 0.1 s short of the longest wait, where the
            // panel must still be hidden. The next 0.2 s go 0.1 s beyond it, and the panel then
            // shows and logs that the win was not confirmed.
            platform.RunSeconds(WinPanel::MaxCommitWaitSeconds - 0.6f);
            EXPECT_FALSE(panel->WinPanelRoot->ActiveSelf());
            platform.RunSeconds(0.2f);
            EXPECT_TRUE(panel->WinPanelRoot->ActiveSelf());
            EXPECT_TRUE(log.Contains("not confirmed as stored"));
        }
        EXPECT_EQ(probe->SeenLastLevelNo, 1);
        EXPECT_EQ(panel->PointsText->Text(), "Points: 0");
    }
    Engine::Storage::CommitWatch::SetPendingCount(nullptr);
}

TEST_F(WinPanelTest, ALossIsLeftToTheLosePanel) {
    LevelFiles::WriteProgress({2, 0});
    BusSystem::CallGameEndEvent(false);
    // A second is more than a win needs to show its panel, so a root still hidden after it means
    // that the loss was ignored, not delayed.
    platform.RunSeconds(1.0f);
    EXPECT_FALSE(panel->WinPanelRoot->ActiveSelf());
    EXPECT_EQ(LevelFiles::ReadProgress().lastLevelNo, 2);
    EXPECT_EQ(BusSystem::lastWonLevel, 0);
}

TEST_F(WinPanelTest, NextAndCancelLeadOnThroughAnInterstitialOnlyWhenThePacingRuleAllowsIt) {
    struct LeaveCase {
        const char* name;
        bool next;
        int lastLevelNoBefore;  // of 3 levels
        float clocks;           // both pacing clocks
        const char* scene;
        bool interstitial;
    };
    // Next goes by the progress after the win: 0 becomes 1 of 3 and leads to GameScene, while 2
    // becomes 3 of 3 and leads to MenuScene. Clocks at 39 are too soon for an interstitial and at
    // 45 one is due, whichever button is used.
    const LeaveCase cases[] = {
        {"Next with levels left, too soon", true, 0, 39.0f, "GameScene", false},
        {"Next after the last level, too soon", true, 2, 39.0f, "MenuScene", false},
        {"Next with levels left, due", true, 0, 45.0f, "GameScene", true},
        {"Next after the last level, due", true, 2, 45.0f, "MenuScene", true},
        {"cancel, too soon", false, 0, 39.0f, "MenuScene", false},
        {"cancel, due", false, 0, 45.0f, "MenuScene", true},
    };
    for (const LeaveCase& leave : cases) {
        SCOPED_TRACE(leave.name);
        OpenLevelWithAds();
        SetClocks(leave.clocks, leave.clocks);
        // Interstitials shown for earlier rows are still in the network's count, so the check
        // works from this starting value.
        const int shownBefore = network.ShowCount(Services::Ads::AdFormat::Interstitial);
        Win(leave.lastLevelNoBefore, 3);
        platform.RunSeconds(1.0f);
        if (leave.next) {
            panel->Next();
        } else {
            panel->Cancel();
        }
        ExpectLeftFor(leave.scene, leave.interstitial, shownBefore);
        EXPECT_EQ(BusSystem::IsGameScene, leave.next);
        EXPECT_EQ(events, leave.interstitial ? (Events{"AdStart", "AdFinished"}) : Events{});
    }
}

TEST_F(WinPanelTest, OnlyTheFirstTapOnEitherButtonLeads) {
    LoadAds();
    SetClocks(45.0f, 45.0f);
    Win(0, 3);
    // Lets the pop-in finish before the taps, so that what stops the second tap is the lock set by
    // the first.
    platform.RunSeconds(1.0f);
    panel->NextButton->Click();
    panel->NextButton->Click();
    panel->CancelButton->Click();
    EXPECT_FALSE(panel->NextButton->Interactable);
    EXPECT_FALSE(panel->CancelButton->Interactable);
    platform.RunFrames(2);
    // With the clocks at 45 an interstitial is due, so each tap that got through could show
    // another. One ad, one GameScene and no MenuScene mean that only the first Next counted.
    EXPECT_EQ(network.ShowCount(Services::Ads::AdFormat::Interstitial), 1);
    EXPECT_EQ(Builds("GameScene"), 1);
    EXPECT_EQ(Builds("MenuScene"), 0);
}

// Repeats the set-up with WithMenu answering false, so Cancel has no menu scene to load.
class WinPanelWithoutMenuTest : public WinPanelTest {
protected:
    bool WithMenu() const override { return false; }
};

TEST_F(WinPanelWithoutMenuTest, CancelStaysInTheGameWhenThereIsNoMenu) {
    Win(0, 3);
    platform.RunSeconds(1.0f);
    panel->CancelButton->Click();
    platform.RunFrames(2);
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    // Both buttons must take presses again after the Cancel that led nowhere, so the player can
    // still go on with Next.
    EXPECT_TRUE(panel->CancelButton->Interactable);
    EXPECT_TRUE(panel->NextButton->Interactable);
}

}  // namespace
}  // namespace Src::Framework::UI
