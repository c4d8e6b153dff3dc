/*
 * Drives a MenuController in a headless world and checks what its presses do to scenes, panels,
 * stored preferences and bus state. The fixture installs a preference store and listens to two bus
 * events, while the menu itself is built the first time a test calls Menu(). Tests therefore write
 * their files and keys first, then call Menu(), press, and run frames where the effect needs one.
 * The table tests reuse one world, so they rebuild the menu or hide its panels between cases.
 */
#include "Framework/LoaderSystem/MenuController.h"

#include <gtest/gtest.h>

#include <filesystem>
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
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "LevelStoreFixture.h"

namespace Src::Framework::LoaderSystem {
namespace {

using Main::BusSystem;
using Main::Preferences;

constexpr float FrameSeconds = 1.0f / 60.0f;

class MenuControllerTest : public Testing::LevelStoreFixture {
protected:
    void SetUp() override {
        // The base goes first so that the storage folder is in place before the rest is set up;
        // TearDown ends with the base for the same reason.
        LevelStoreFixture::SetUp();
        BusSystem::ResetForTests();
        Preferences::SetCurrent(&store);
        // An empty builder is enough, because the tests look only at whether a load is pending and
        // at the active scene's name.
        world.RegisterScene("GameScene", [](Engine::World&) {});
        BusSystem::NoNewLevelEvent.Add(this, &MenuControllerTest::OnNoNewLevel);
        BusSystem::NoInternetEvent.Add(this, &MenuControllerTest::OnNoInternet);
    }
    void TearDown() override {
        BusSystem::ResetForTests();
        // The store is a member of this fixture, so the static pointer to it is withdrawn before
        // the fixture is destroyed.
        Preferences::SetCurrent(nullptr);
        LevelStoreFixture::TearDown();
    }

    // Built on demand, so a test can set the preferences its first frame reads.
    MenuController& Menu() {
        // A null `menu` means that none is built yet. The pictures, panels and link are filled in
        // before the frame below runs, so the controller's first frame finds them set.
        if (menu == nullptr) {
            menu = &world.CreateObject("Menu Controller").AddComponent<MenuController>();
            menu->SoundOn = Picture("Sound On");
            menu->SoundOff = Picture("Sound Off");
            menu->VibrationOn = Picture("Vibration On");
            menu->VibrationOff = Picture("Vibration Off");
            menu->NoNewLevelPanel = Panel("No New Level Panel");
            menu->InternetRequiredPanel = Panel("Internet Required Panel");
            menu->PrivacyPolicyLink = "https://tenshot.test/privacy";
            platform.RunFrames(1);
        }
        return *menu;
    }

    Engine::SceneObject& Picture(const char* name) { return world.CreateObject(name); }
    Engine::SceneObject& Panel(const char* name) {
        Engine::SceneObject& panel = world.CreateObject(name);
        // Panels start hidden, so one that is active later was opened by the controller.
        panel.SetActive(false);
        return panel;
    }

    // Each panel must already be up when its event arrives, since it listens only while active.
    void OnNoNewLevel() {
        // The ", hidden" ending matches no expected text, so an event raised before its panel is
        // up fails the comparison in the Play test.
        raised.push_back(menu->NoNewLevelPanel->ActiveSelf() ? "no new level" : "no new level, hidden");
    }
    void OnNoInternet() {
        raised.push_back(menu->InternetRequiredPanel->ActiveSelf() ? "no internet" : "no internet, hidden");
    }

    Engine::Storage::PreferenceStore store{folder};
    Engine::World world;
    Engine::Platform::Headless::HeadlessPlatform platform{world, FrameSeconds};
    // Points into an object of `world` and does not own it. Whoever destroys that object or loads
    // another scene must set this to null, or Menu() hands out a dangling reference.
    MenuController* menu = nullptr;
    std::vector<std::string> raised;
};

std::vector<GameData> SomeLevels(int count) {
    std::vector<GameData> levels;
    // The first argument differs per level: a count of 5 gives "10;" to "14;".
    for (int k = 0; k < count; ++k) levels.push_back(GameData("1" + std::to_string(k) + ";", 0, k, 10, {}, 0));
    return levels;
}

TEST_F(MenuControllerTest, PlayLoadsTheGameOnlyWhileAStoredLevelIsLeft) {
    struct Case {
        const char* name;
        std::optional<std::string> levelList;  // nothing: no file
        std::optional<std::string> progress;
        const char* expected;  // "game", or the event raised
        // Compared with whether the log is non-empty, so the number of lines does not matter.
        bool logsFailure;
    };
    // With five levels stored, a lastLevelNo of 4 still leaves one to play and 5 leaves none,
    // which is the boundary two of the rows sit on.
    const std::string fiveLevels = LevelFiles::Text(JsonLevelConfig(SomeLevels(5)).ToJson());
    const Case cases[] = {
        {"no levels stored", R"({"levels": []})", R"({"lastLevelNo": 0})", "no internet", false},
        {"no level files at all", std::nullopt, std::nullopt, "no internet", true},
        {"a level list that is not JSON", "{levels", R"({"lastLevelNo": 0})", "no internet", true},
        {"every level won", fiveLevels, R"({"lastLevelNo": 5, "repeatedTime": 0})", "no new level", false},
        {"one level left", fiveLevels, R"({"lastLevelNo": 4, "repeatedTime": 0})", "game", false},
        {"progress file missing", fiveLevels, std::nullopt, "game", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go first, so that a row without a text really runs without the file. Removing
        // a file that does not exist is not an error here.
        std::filesystem::remove(folder.PathOf(LevelFiles::LevelListName));
        std::filesystem::remove(folder.PathOf(LevelFiles::ProgressName));
        if (c.levelList) Write(LevelFiles::LevelListName, *c.levelList);
        if (c.progress) Write(LevelFiles::ProgressName, *c.progress);
        raised.clear();
        // Created before Menu(), so lines logged while a menu is built count for the case as well.
        Engine::LogCapture log;

        Menu().OnPlay();

        const bool loadsGame = std::string(c.expected) == "game";
        // Must be read before the next frame runs, because that frame carries out the load and the
        // request is no longer pending.
        EXPECT_EQ(world.IsSceneLoadPending(), loadsGame);
        EXPECT_EQ(raised, loadsGame ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
        EXPECT_EQ(!log.Lines().empty(), c.logsFailure);
        // A scene load takes the menu with it; the next case builds a fresh one.
        platform.RunFrames(1);
        if (loadsGame) {
            menu = nullptr;
            continue;
        }
        // The same menu serves the next case. A panel left open would make the handlers report it
        // as shown even if that press had not opened it.
        menu->NoNewLevelPanel->SetActive(false);
        menu->InternetRequiredPanel->SetActive(false);
    }
}

TEST_F(MenuControllerTest, PlayOpensTheGameSceneAtTheEndOfTheFrame) {
    LevelFiles::WriteLevelList(JsonLevelConfig(SomeLevels(2)));
    LevelFiles::WriteProgress(LevelLoaderData(1, 0));

    Menu().OnPlay();
    platform.RunFrames(1);

    EXPECT_EQ(world.ActiveSceneName(), "GameScene");
}

// What one switch is made of, so the same table runs over both.
struct SwitchParts {
    const char* key;
    bool* busFlag;
    // Pointers to members name a method or field without an object; the test applies them to the
    // current controller with `.*`.
    void (MenuController::*press)();
    Engine::Ref<Engine::SceneObject> MenuController::*onPicture;
    Engine::Ref<Engine::SceneObject> MenuController::*offPicture;
};

TEST_F(MenuControllerTest, EachSwitchShowsItsStoredStateAndAPressFlipsTheStoredKey) {
    const SwitchParts switches[] = {
        {"Audio", &BusSystem::IsAudioOn, &MenuController::OnAudioClick, &MenuController::SoundOn,
         &MenuController::SoundOff},
        {"Vibration", &BusSystem::IsVibrationOn, &MenuController::OnVibrationClick, &MenuController::VibrationOn,
         &MenuController::VibrationOff},
    };
    struct Case {
        const char* name;
        std::optional<int> stored;  // nothing: key missing
        bool shownAtStart;
        int presses;
        // A value of -1 stands for a key that is still missing, since it is the default passed to
        // GetInt below. The row without presses thus shows that reading a missing key does not
        // write it.
        int storedAfter;
        bool onAfter;
    };
    const Case cases[] = {
        {"missing key reads as on", std::nullopt, true, 0, -1, true},
        {"stored off", 0, false, 0, 0, false},
        {"missing key, one press", std::nullopt, true, 1, 0, false},
        {"missing key, two presses", std::nullopt, true, 2, 1, true},
        {"stored off, one press", 0, false, 1, 1, true},
        {"any non-zero value is on", 7, true, 1, 0, false},
    };
    for (const SwitchParts& parts : switches) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parts.key) + ": " + c.name);
            store.DeleteKey(parts.key);
            if (c.stored) store.SetInt(parts.key, *c.stored);
            *parts.busFlag = !c.shownAtStart;  // the first frame must set it from the key
            // The stored key is read on a menu's first frame, so each case needs a new menu. The
            // old one is destroyed first, and the cleared pointer makes Menu() build again.
            if (menu != nullptr) world.Destroy(menu->Object());
            menu = nullptr;
            MenuController& controller = Menu();
            EXPECT_EQ(*parts.busFlag, c.shownAtStart);
            EXPECT_EQ((controller.*parts.onPicture)->ActiveSelf(), c.shownAtStart);

            // A missing key counts as on, so one press stores 0 and a second stores 1. A stored 7
            // also counts as on and goes to 0.
            for (int press = 0; press < c.presses; ++press) (controller.*parts.press)();

            EXPECT_EQ(store.GetInt(parts.key, -1), c.storedAfter);
            EXPECT_EQ(*parts.busFlag, c.onAfter);
            EXPECT_EQ((controller.*parts.onPicture)->ActiveSelf(), c.onAfter);
            EXPECT_EQ((controller.*parts.offPicture)->ActiveSelf(), !c.onAfter);
        }
    }
}

// Key and flag disagree here: the key says off, the flag says on. Flipping the key gives 1,
// whereas flipping the flag would have stored 0.
TEST_F(MenuControllerTest, TheStoredKeyNotTheBusDecidesWhichWayAPressGoes) {
    store.SetInt("Audio", 0);
    MenuController& controller = Menu();
    BusSystem::IsAudioOn = true;  // changed behind the menu's back

    controller.OnAudioClick();

    EXPECT_EQ(store.GetInt("Audio"), 1);
    EXPECT_TRUE(BusSystem::IsAudioOn);
}

TEST_F(MenuControllerTest, ThePacingClocksRunWhileTheMenuIsOnScreen) {
    // Building the menu already runs one frame, so the clocks are set after it and only the 30
    // frames below count.
    Menu();
    BusSystem::InterstitialShownTime = 3.0f;
    BusSystem::RewardedVideoShownTime = 1.0f;

    // 30 frames of 1/60 second are half a second, which takes 3.0 to 3.5 and 1.0 to 1.5.
    platform.RunFrames(30);

    EXPECT_NEAR(BusSystem::InterstitialShownTime, 3.5f, 1e-4f);
    EXPECT_NEAR(BusSystem::RewardedVideoShownTime, 1.5f, 1e-4f);
}

TEST_F(MenuControllerTest, ThePrivacyPolicyOpensTheLinkFromTheSettings) {
    Menu().OpenPrivacyPolicy();

    EXPECT_EQ(platform.Links().Opened(), std::vector<std::string>{"https://tenshot.test/privacy"});
}

}  // namespace
}  // namespace Src::Framework::LoaderSystem
