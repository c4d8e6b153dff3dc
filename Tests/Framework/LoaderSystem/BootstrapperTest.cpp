/*
 * Runs the app's start-up in a small world and checks what the Bootstrapper does with it: counting
 * starts, asking for a review, creating the level files and fetching levels and advertisement
 * settings from the backend. StartRun stands for launching the app; the test then runs frames and
 * raises bus events by hand, and the in-memory database answers on a later frame. Results are read
 * from the preference store, the level files, the bus and the scene objects. The bus, the current
 * backend and the current preferences are global, so they must be set and cleared in a fixed order
 * around each run.
 */
#include "Framework/LoaderSystem/Bootstrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/LogCapture.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Framework/Main/SceneInitializer.h"
#include "FakeDatabase.h"
#include "LevelStoreFixture.h"
#include "Services/Backend/BackendApp.h"
#include "SilentMessaging.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Levels = std::vector<GameData>;
using Main::BusSystem;
using Services::Database::DataSnapshot;

constexpr float FrameSeconds = 1.0f / 60.0f;
// Handed to the bootstrapper as its TimeoutDuration. The tests look at the scene shortly before
// and shortly after this moment.
constexpr float Timeout = 1.0f;

// Built-in and downloaded levels differ for the same k, so a list shows where each entry came
// from: Preset(1) has the text "11;" and Downloaded(1) has "91;".
GameData Preset(int k) { return GameData("1" + std::to_string(k) + ";", 0, k, 10, {}, 0); }
GameData Downloaded(int k) { return GameData("9" + std::to_string(k) + ";", 1, 10 + k, 8, {k}, 2); }

// Calls make with 0 up to count - 1, so Range(Preset, 2) holds Preset(0) and Preset(1). The order
// counts, because the tests compare whole lists.
Levels Range(GameData (*make)(int), int count) {
    Levels levels;
    for (int k = 0; k < count; ++k) levels.push_back(make(k));
    return levels;
}

// One run of the app up to its menu: the start-up's pieces in a world of their own, and a backend
// whose database lives in memory.
struct MenuRun {
    MenuRun() {
        auto owned = std::make_unique<Testing::FakeDatabase>(world.Tasks());
        // The raw pointer is taken before ownership moves to the backend. It lets a test change
        // nodes and count reads, and is valid as long as the backend lives.
        database = owned.get();
        backend = std::make_unique<Services::Backend::BackendApp>(world.Tasks(), std::move(owned),
                                                                  std::make_unique<Testing::SilentMessaging>());
        // The backend is made current before the scene is built, so the components find it from
        // the start.
        Services::Backend::BackendApp::SetCurrent(backend.get());
        // The scope lasts to the end of the constructor, so it covers the creation of the objects
        // and the setting of their fields.
        Engine::World::BuildScope scope(world);
        loader = &world.CreateObject("LevelLoader").AddComponent<LevelLoader>();
        loader->PresetLevels = Range(Preset, 2);
        loadingScreen = &world.CreateObject("Loading Screen");
        votingScreen = &world.CreateObject("Review Panel");
        votingScreen->SetActive(false);
        bootstrapper = &world.CreateObject("Bootstrapper").AddComponent<Bootstrapper>();
        bootstrapper->TimeoutDuration = Timeout;
        bootstrapper->LoadingScreen = loadingScreen;
        bootstrapper->VotingScreen = votingScreen;
        bootstrapper->LevelLoader = loader;
        world.CreateObject("Scene Initializer").AddComponent<Main::SceneInitializer>().WarmUps = {bootstrapper};
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // backend still exists.
    ~MenuRun() { Services::Backend::BackendApp::SetCurrent(nullptr); }

    // Adding 0.5 rounds to the nearest whole frame. 0.2 seconds is 12 frames, and without it a
    // quotient a hair under 12 would be cut to 11.
    void RunSeconds(float seconds) { platform.RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }

    // Declared first because the platform and the backend are built on it. Members are destroyed
    // in reverse order, so both are gone before the world is.
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world, FrameSeconds};
    Testing::FakeDatabase* database = nullptr;
    std::unique_ptr<Services::Backend::BackendApp> backend;
    LevelLoader* loader = nullptr;
    Engine::SceneObject* loadingScreen = nullptr;
    Engine::SceneObject* votingScreen = nullptr;
    Bootstrapper* bootstrapper = nullptr;
};

// Holds what outlives a single run: the preferences and the record of events. A test may start
// several runs, and each finds the preferences and files the one before it left, as on a real
// device.
class BootstrapperTest : public Testing::LevelStoreFixture {
protected:
    void SetUp() override {
        LevelStoreFixture::SetUp();
        Main::Preferences::SetCurrent(&store);
    }
    void TearDown() override {
        // The run goes first, while the bus and the preferences its components may use are still
        // there. The bus is then reset, as it holds handlers that point to this fixture.
        run.reset();
        BusSystem::ResetForTests();
        Main::Preferences::SetCurrent(nullptr);
        LevelStoreFixture::TearDown();
    }

    // A fresh process: the bus as at start, and the menu built but not yet on its first frame.
    MenuRun& StartRun() {
        run.reset();
        BusSystem::ResetForTests();
        // Resetting the bus drops its handlers, so they are added again for each run, and before
        // the menu is built so that no event is missed.
        BusSystem::VoteEvent.Add(this, &BootstrapperTest::OnVote);
        BusSystem::CanBackendInitialize.Add(this, &BootstrapperTest::OnCanBackendInitialize);
        votes.clear();
        backendAsks.clear();
        run = std::make_unique<MenuRun>();
        return *run;
    }

    // Notes the panel's state at the moment of the event, which shows whether the panel was opened
    // first. It needs run to be set, so the event must not come while the run is still being
    // built.
    void OnVote() { votes.push_back(run->votingScreen->ActiveSelf()); }
    // Checks the files from inside the event, since a look at the end of the frame could not tell
    // whether they were written before or after it.
    void OnCanBackendInitialize() {
        backendAsks.push_back(LevelFiles::Exists(LevelFiles::LevelListName) &&
                              LevelFiles::Exists(LevelFiles::ProgressName));
    }

    // Constructed from the base fixture's folder, so its values carry over from one run to the
    // next within a test.
    Engine::Storage::PreferenceStore store{folder};
    std::unique_ptr<MenuRun> run;
    std::vector<bool> votes;        // per VoteEvent: was the panel already up
    std::vector<bool> backendAsks;  // per CanBackendInitialize: did both level files exist
};

TEST_F(BootstrapperTest, EachStartIsCountedAndEveryTenthAsksForAReviewUntilThePlayerHasVoted) {
    struct Case {
        const char* name;
        std::optional<int> startsBefore;  // nothing: the key is missing
        std::optional<int> isVoted;
        int startsAfter;
        bool asksForReview;
    };
    // The count goes up before it is tested: 9 stored starts make this the tenth, which asks,
    // while 8 make the ninth and 10 the eleventh, which do not. A missing vote key counts as not
    // voted.
    const Case cases[] = {
        {"first start ever", std::nullopt, std::nullopt, 1, false},
        {"ninth start", 8, 0, 9, false},
        {"tenth start, not voted", 9, std::nullopt, 10, true},
        {"tenth start, voted", 9, 1, 10, false},
        {"eleventh start", 10, 0, 11, false},
        {"twentieth start, not voted", 19, 0, 20, true},
        // An edited file at the largest count stays there instead of wrapping round to a negative one.
        {"the largest count", 2147483647, 0, 2147483647, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by all cases, so both keys are removed first; otherwise a case meant
        // to have no key would see the last one's value.
        store.DeleteKey("EntranceCount");
        store.DeleteKey("IsVoted");
        if (c.startsBefore) store.SetInt("EntranceCount", *c.startsBefore);
        if (c.isVoted) store.SetInt("IsVoted", *c.isVoted);
        MenuRun& menu = StartRun();

        menu.platform.RunFrames(1);
        EXPECT_EQ(store.GetInt("EntranceCount"), c.startsAfter);
        EXPECT_EQ(menu.bootstrapper->EntranceCount(), c.startsAfter);
        // 54 frames after the first make 55, about 0.92 seconds, so the timeout of 1 second is not
        // reached. The 12 frames further down bring it to about 1.12 seconds, past it.
        menu.RunSeconds(Timeout - 0.1f);
        EXPECT_TRUE(menu.loadingScreen->ActiveSelf());
        EXPECT_TRUE(votes.empty());
        EXPECT_TRUE(BusSystem::IsMenuFirstOpen);
        menu.RunSeconds(0.2f);

        EXPECT_FALSE(menu.loadingScreen->ActiveSelf());
        EXPECT_FALSE(BusSystem::IsMenuFirstOpen);
        EXPECT_EQ(menu.votingScreen->ActiveSelf(), c.asksForReview);
        // Comparing the whole list checks two things at once: the event came exactly once, and the
        // panel was already up by then.
        EXPECT_EQ(votes, c.asksForReview ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(store.GetInt("EntranceCount"), c.startsAfter);
    }
}

TEST_F(BootstrapperTest, TheFirstStartCreatesBothLevelFilesBeforeAskingTheBackendToStart) {
    MenuRun& menu = StartRun();

    menu.platform.RunFrames(1);

    // One entry means the backend was asked once, and its value that both files were there at that
    // moment.
    EXPECT_EQ(backendAsks, std::vector<bool>{true});
    EXPECT_EQ(LevelFiles::ReadLevelList().levels, Range(Preset, 2));
    EXPECT_EQ(LevelFiles::ReadProgress(), LevelLoaderData(0, 0));
}

TEST_F(BootstrapperTest, ALaterOpeningOfTheMenuOnlyHidesItsLoadingScreen) {
    // With 9 stored, a start that was counted would be the tenth and would ask for a review, so a
    // mistaken count would show up in two ways.
    store.SetInt("EntranceCount", 9);
    MenuRun& menu = StartRun();
    // Set after the run is built and before its first frame, because StartRun resets the bus.
    BusSystem::IsMenuFirstOpen = false;

    menu.platform.RunFrames(1);

    EXPECT_FALSE(menu.loadingScreen->ActiveSelf());
    EXPECT_EQ(store.GetInt("EntranceCount"), 9);
    EXPECT_TRUE(backendAsks.empty());
    EXPECT_FALSE(Exists(LevelFiles::LevelListName));
    // Runs past the timeout, so that a review request that is merely delayed would be caught too.
    menu.RunSeconds(Timeout + 0.5f);
    EXPECT_TRUE(votes.empty());
}

TEST_F(BootstrapperTest, AnnouncedLevelsAreReadFromTheNodeAndAppendedAfterTheBuiltInOnes) {
    MenuRun& menu = StartRun();
    menu.platform.RunFrames(1);
    menu.database->SetNode("all_levels", JsonLevelConfig(Range(Downloaded, 3)).ToJson().Dump());

    // The announcement's own snapshot is not what gets stored: the node is read afresh.
    BusSystem::CallBackendInitDoneEvent(DataSnapshot("all_levels", "null"));
    EXPECT_EQ(LevelFiles::ReadLevelList().levels.size(), 2u);  // the read answers on a later frame
    menu.platform.RunFrames(1);

    EXPECT_EQ(menu.database->ReadCount("all_levels"), 1);
    // The two built-in levels keep their places at the front and the three downloaded ones follow,
    // five in all.
    Levels expected = Range(Preset, 2);
    for (const GameData& level : Range(Downloaded, 3)) expected.push_back(level);
    EXPECT_EQ(LevelFiles::ReadLevelList().levels, expected);
    EXPECT_EQ(menu.bootstrapper->LastDownload(), Range(Downloaded, 3));
}

TEST_F(BootstrapperTest, AFloodOfAnnouncementsReadsEachNodeOnceAndThenOnceMore) {
    Engine::LogCapture log;
    MenuRun& menu = StartRun();
    menu.platform.RunFrames(1);
    menu.database->SetNode("all_levels", JsonLevelConfig(Range(Downloaded, 1)).ToJson().Dump());
    menu.database->SetNode("ad_ids", R"({"android_banner_id":"first"})");
    for (int i = 0; i < 1000; ++i) {
        BusSystem::CallBackendInitDoneEvent(DataSnapshot("all_levels", "null"));
        BusSystem::CallBackendAdInitDoneEvent(DataSnapshot("ad_ids", "null"));
    }
    // No frame has run since the first announcement, so its read is still unanswered; the other
    // 999 wait for it instead of reading themselves.
    EXPECT_EQ(menu.database->ReadCount("all_levels"), 1);
    EXPECT_EQ(menu.database->ReadCount("ad_ids"), 1);

    // The node changed while the first read ran: the read after it brings the change.
    menu.database->SetNode("all_levels", JsonLevelConfig(Range(Downloaded, 2)).ToJson().Dump());
    // The database copies a node's value when the read is asked for, so the first answer still
    // brings the old content and only a second read can bring this one.
    menu.database->SetNode("ad_ids", R"({"android_banner_id":"second"})");
    menu.platform.RunFrames(5);

    EXPECT_EQ(menu.database->ReadCount("all_levels"), 2);
    EXPECT_EQ(menu.database->ReadCount("ad_ids"), 2);
    // Two built-in levels and the two from the second read. The single level of the first read is
    // not counted on top, which would make five.
    EXPECT_EQ(LevelFiles::ReadLevelList().levels.size(), 4u);
    EXPECT_EQ(BusSystem::banner_ad, "second");

    // Once the reads are over, the next announcement reads again.
    BusSystem::CallBackendInitDoneEvent(DataSnapshot("all_levels", "null"));
    menu.platform.RunFrames(2);
    EXPECT_EQ(menu.database->ReadCount("all_levels"), 3);
}

TEST_F(BootstrapperTest, ALevelDownloadThatFailsOrIsNotALevelListLeavesTheStoredListAsItIs) {
    struct Case {
        const char* name;
        std::optional<std::string> node;  // nothing: the node does not exist
        bool offline;
        bool logs;
    };
    // The unreachable case has a readable node, so only the connection can make it fail. An empty
    // list is a valid answer: it changes nothing and is not logged.
    const Case cases[] = {
        {"node missing", std::nullopt, false, true},
        {"database unreachable", R"({"levels": []})", true, true},
        {"not JSON", R"({"levels": [{"encodedLevel": "1;")", false, true},
        {"an array", "[1, 2, 3]", false, true},
        {"levels of the wrong type", R"({"levels": "many"})", false, true},
        {"an empty list", R"({"levels": []})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun& menu = StartRun();
        menu.platform.RunFrames(1);
        // Read after the first frame, when the start-up has already created the file, and compared
        // as raw text, so even a rewrite in another form would show.
        const std::string before = Read(LevelFiles::LevelListName);
        if (c.node) menu.database->SetNode("all_levels", *c.node);
        menu.database->SetOffline(c.offline);
        // Capturing starts after the start-up, so the line counted below can only come from the
        // download.
        Engine::LogCapture log;

        BusSystem::CallBackendInitDoneEvent(DataSnapshot("all_levels", c.node.value_or("null")));
        menu.platform.RunFrames(2);

        EXPECT_EQ(Read(LevelFiles::LevelListName), before);
        EXPECT_EQ(log.Lines().size(), c.logs ? 1u : 0u);
    }
}

TEST_F(BootstrapperTest, AnnouncedAdvertisementSettingsReachTheBusOnlyWhenTheyCanBeRead) {
    // The two platforms get different names, so the values found on the bus show that the Android
    // ones were taken and not the iOS ones.
    const std::string good =
        JsonAdConfig("banner-2", "inter-2", "reward-2", "ios-b", "ios-i", "ios-r", 90.0f, 33.0f).ToJson().Dump();
    struct Case {
        const char* name;
        std::optional<std::string> node;
        bool offline;
        bool applied;
    };
    const Case cases[] = {
        {"settings present", good, false, true},
        {"node missing", std::nullopt, false, false},
        {"database unreachable", good, true, false},
        {"not JSON", "{\"android_banner_id\":", false, false},
        {"not an object", "[\"banner-2\"]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRun& menu = StartRun();
        menu.platform.RunFrames(1);
        if (c.node) menu.database->SetNode("ad_ids", *c.node);
        menu.database->SetOffline(c.offline);
        Engine::LogCapture log;

        BusSystem::CallBackendAdInitDoneEvent(DataSnapshot("ad_ids", c.node.value_or("null")));
        menu.platform.RunFrames(2);

        // The node is read once in each case, failed or not, so the defaults below are not simply
        // the result of never asking.
        EXPECT_EQ(menu.database->ReadCount("ad_ids"), 1);
        // StartRun resets the bus, so values applied in the first case cannot leak into those that
        // expect the defaults.
        EXPECT_EQ(BusSystem::banner_ad, c.applied ? "banner-2" : BusSystem::DefaultBannerAdUnit);
        EXPECT_EQ(BusSystem::interstitial_ad, c.applied ? "inter-2" : BusSystem::DefaultInterstitialAdUnit);
        EXPECT_EQ(BusSystem::rewarded_ad, c.applied ? "reward-2" : BusSystem::DefaultRewardedAdUnit);
        EXPECT_FLOAT_EQ(BusSystem::InterstitialThresholdTime, c.applied ? 90.0f : 40.0f);
        EXPECT_FLOAT_EQ(BusSystem::RewardedVideoThresholdTime, c.applied ? 33.0f : 20.0f);
    }
}

TEST_F(BootstrapperTest, ACopyMadeLaterRemovesItselfAndOnlyTheFirstGoesOnDownloading) {
    MenuRun& menu = StartRun();
    menu.platform.RunFrames(1);
    Engine::SceneObject& copyObject = menu.world.CreateObject("Bootstrapper");
    copyObject.AddComponent<Bootstrapper>();
    Engine::LogCapture log;

    // The snapshot is empty, yet the node is still read: the announcement serves only as a signal.
    BusSystem::CallBackendAdInitDoneEvent(DataSnapshot());
    menu.platform.RunFrames(2);

    EXPECT_EQ(Bootstrapper::Instance(), menu.bootstrapper);
    EXPECT_EQ(menu.world.FindAll<Bootstrapper>().size(), 1u);
    // Had the copy also answered the announcement, a second read could be counted here.
    EXPECT_EQ(menu.database->ReadCount("ad_ids"), 1);
}

TEST_F(BootstrapperTest, TheBackendsFailuresChangeNothing) {
    MenuRun& menu = StartRun();
    menu.platform.RunFrames(1);
    const std::string before = Read(LevelFiles::LevelListName);

    BusSystem::CallBackendInitExceptionEvent();
    BusSystem::CallBackendAdInitExceptionEvent();
    menu.platform.RunFrames(2);

    // The counts are added up, so a read of either node would make the sum differ from 0.
    EXPECT_EQ(menu.database->ReadCount("all_levels") + menu.database->ReadCount("ad_ids"), 0);
    EXPECT_EQ(Read(LevelFiles::LevelListName), before);
    EXPECT_EQ(BusSystem::banner_ad, BusSystem::DefaultBannerAdUnit);
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
