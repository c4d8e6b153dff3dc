/*
 * Drives the menu scene as a player would and checks what it shows, stores and opens. A test opens
 * the scene, runs the platform past the loading screen, taps objects by name and then reads scene
 * objects, preferences, level files or the palette. Time moves on through the platform's run
 * calls, some of them inside Open and Tap, so the length of a wait is part of what is tested.
 * Progress written straight to the level files takes the place of games won.
 */
#include "Scenes/MenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Session/GameSession.h"
#include "Engine/Core/LogCapture.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextLabel.h"
#include "Framework/UI/Palette.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Framework/LoaderSystem/Bootstrapper.h"
#include "Framework/LoaderSystem/FakeDatabase.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/GameBoard/NumberSystem/NumberTransform.h"
#include "Engine/Render/Sprite.h"
#include "Framework/LoaderSystem/SilentMessaging.h"
#include "Framework/Main/BusSystem.h"
#include "Framework/Main/Preferences.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/GameScene.h"
#include "Services/Backend/BackendApp.h"
#include "MenuOnFakeDatabase.h"

namespace {

namespace Loader = Src::Framework::LoaderSystem;
using Src::Framework::Main::BusSystem;

// The waits below are sums on this value: 0.2 s less to look while the loading screen is still up,
// 0.1 s or more on top to be past it.
constexpr float LoadingSeconds = 1.0f;

// The real menu scene on the headless platform, in a data folder of its own, with the database in memory.
class MenuSceneTest : public App::Testing::MenuOnFakeDatabase {
protected:
    MenuSceneTest() : MenuOnFakeDatabase(LoadingSeconds) {}

    void Open(const char* scene) {
        World().LoadScene(scene);
        platform->RunFrames(1);  // the scene is built at the end of this frame
    }

    // An absent object and an inactive one both give false. It goes through game because the
    // fixture's World() is not const.
    bool IsUp(const char* objectName) const {
        const Engine::SceneObject* object = game->World().FindObject(objectName);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // A press and a release on the middle of the named object, as a finger would.
    void Tap(const char* objectName) {
        // The assertion leaves Tap alone, not the test that called it, so a missing object is
        // reported by name and the test carries on.
        const Engine::SceneObject* object = World().FindObject(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        const auto* camera = World().FindFirst<Engine::Render::Camera>();
        const Engine::Vector3 point =
            camera->WorldToScreen(object->Position(), World().ScreenWidth(), World().ScreenHeight());
        // Press and release each get a frame of their own, so the game sees the finger down before
        // it sees it up. A tap therefore moves the game on by two frames.
        platform->Press(point.x, point.y);
        platform->RunFrames(1);
        platform->Release();
        platform->RunFrames(1);
    }

    int EntranceCount() const { return Src::Framework::Main::Preferences::GetInt("EntranceCount"); }

    Engine::LogCapture log;  // keeps the game's log lines off the test output
};

TEST_F(MenuSceneTest, TheLoadingScreenHoldsOffTapsUntilItClosesThenPlayOpensTheGame) {
    Open(Scenes::MenuScene::Name);
    platform->RunFrames(1);
    EXPECT_TRUE(IsUp("Loading Screen"));
    EXPECT_EQ(EntranceCount(), 1);
    // Two frames in, with the loading screen still up, the level file already holds the built-in
    // levels.
    EXPECT_EQ(Loader::LevelFiles::ReadLevelList().levels, Scenes::BuiltInLevels::Load());

    Tap("Play Button");  // lands on the loading screen
    // Had the tap reached Play, there would be either a load waiting or another active scene, so
    // both are checked.
    EXPECT_FALSE(World().IsSceneLoadPending());
    EXPECT_EQ(World().ActiveSceneName(), Scenes::MenuScene::Name);
    // The screen must still be up after 0.8 s plus the few frames already run, and gone once the
    // next 0.2 s makes it a full second.
    platform->RunSeconds(LoadingSeconds - 0.2f);
    EXPECT_TRUE(IsUp("Loading Screen"));
    platform->RunSeconds(0.2f);
    EXPECT_FALSE(IsUp("Loading Screen"));

    Tap("Play Button");
    platform->RunFrames(1);

    EXPECT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
}

TEST_F(MenuSceneTest, ComingBackToTheMenuSkipsTheStartUpAndKeepsTheFirstStartUpListening) {
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    Tap("Play Button");
    platform->RunSeconds(0.5f);
    ASSERT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
    // Kept to compare with the instance found after the return: the same address means that the
    // first start-up object outlived the change of scenes.
    Loader::Bootstrapper* first = Loader::Bootstrapper::Instance();

    Open(Scenes::MenuScene::Name);
    platform->RunFrames(2);

    EXPECT_FALSE(IsUp("Loading Screen"));
    EXPECT_EQ(EntranceCount(), 1);
    EXPECT_EQ(Loader::Bootstrapper::Instance(), first);
    // Counting the objects catches a second copy made by the reopened menu, which the instance
    // check alone would not show.
    EXPECT_EQ(World().FindAll<Loader::Bootstrapper>().size(), 1u);
    EXPECT_EQ(World().FindAll<Loader::LevelLoader>().size(), 1u);

    // A level list that changes on the server now still reaches the level file: the backend's
    // listeners and the start-up of the first opening are still there.
    const std::size_t builtIn = Scenes::BuiltInLevels::Load().size();
    Loader::JsonLevelConfig download;
    download.levels.push_back(Loader::GameData("55;", 0, 99, 5, {}, 0));
    database->SetNode("all_levels", download.ToJson().Dump());
    platform->RunFrames(3);
    // The download holds a single level, so a count of one more than the built-in levels means it
    // was added to them; a replaced list would have a size of 1.
    EXPECT_EQ(Loader::LevelFiles::ReadLevelList().levels.size(), builtIn + 1);
}

TEST_F(MenuSceneTest, TheSwitchButtonsFlipTheirPicturesAndThePrivacyButtonOpensItsLink) {
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    // A tap flips the stored state, so the checks for off below mean something only if the sound
    // starts on.
    ASSERT_TRUE(BusSystem::IsAudioOn);

    Tap("Sound Button");
    Tap("Vibration Button");
    Tap("Privacy Policy Button");

    EXPECT_FALSE(BusSystem::IsAudioOn);
    EXPECT_FALSE(BusSystem::IsVibrationOn);
    const Engine::SceneObject* sound = World().FindObject("Sound Button");
    EXPECT_FALSE(sound->FindChild("On")->ActiveSelf());
    EXPECT_TRUE(sound->FindChild("Off")->ActiveSelf());
    // Comparing the whole list also proves that the link was opened exactly once. SetUp changes
    // nothing but the loading time, so default settings give the expected address.
    EXPECT_EQ(platform->Links().Opened(), std::vector<std::string>{Scenes::MenuSettings().PrivacyPolicyLink});
}

TEST_F(MenuSceneTest, ASwitchsKnobSlidesAcrossWhenToggledButNotWhenTheMenuOpens) {
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    const Engine::SceneObject* sound = World().FindObject("Sound Button");
    // The on and off pictures have a knob each. The slide is seen on the knob of the picture being
    // switched to, which starts from the other side.
    const Engine::SceneObject* onKnob = sound->FindChild("On")->FindChild("Knob");
    const Engine::SceneObject* offKnob = sound->FindChild("Off")->FindChild("Knob");
    const float onPlace = onKnob->LocalPosition().x;
    EXPECT_GT(onPlace, 0.0f) << "shown as stored, at rest";

    Tap("Sound Button");
    // Read straight after the tap, while the knob is still moving. If it rests at 20 when on, it
    // must now lie between -20 and 20, and 0.2 s later at -20.
    const float sliding = offKnob->LocalPosition().x;
    EXPECT_LT(sliding, onPlace) << "on its way from the on side";
    EXPECT_GT(sliding, -onPlace) << "not there yet";
    platform->RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(offKnob->LocalPosition().x, -onPlace);
}

TEST_F(MenuSceneTest, PlayWithEveryLevelWonShowsItsPanelAndItsButtonClosesIt) {
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    const int count = static_cast<int>(Loader::LevelFiles::ReadLevelList().levels.size());
    // The first value is the place in the list of the level to play next. The list's size is one
    // past its last place, so no level is left.
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(count, 0));

    Tap("Play Button");
    platform->RunSeconds(0.9f);
    ASSERT_TRUE(IsUp("No New Level Panel"));
    Tap("Back to menu");

    // Looked at with no further wait, so the two frames of the tap have to be enough for the panel
    // to close.
    EXPECT_FALSE(IsUp("No New Level Panel"));
    EXPECT_EQ(World().ActiveSceneName(), Scenes::MenuScene::Name);
}

// A folder where nothing can be saved is told once, over the menu, when the loading screen goes; the
// player may then play on, and coming back from a game does not bring it up again.
TEST_F(MenuSceneTest, AFolderWhereProgressCannotBeSavedIsToldOnceWhenTheMenuHasLoaded) {
    Scenes::MenuSettings settings;
    settings.LoadingSeconds = LoadingSeconds;
    settings.SaveProblem = "Nothing you win can be kept in\n/media/card/Tenshot\nRead-only file system.";
    // Registering again puts these settings in place of the ones from SetUp. It has to come before
    // Open, because the scene is built from them.
    Scenes::MenuScene::Register(World(), settings);
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds - 0.2f);
    EXPECT_FALSE(IsUp("Save Problem Panel"));
    // This brings the time to 1.1 s, just past the loading screen, whereas the check before it was
    // made at about 0.8 s.
    platform->RunSeconds(0.3f);
    ASSERT_TRUE(IsUp("Save Problem Panel"));
    const Engine::SceneObject* body = World().FindObject("Save Problem Panel")->FindChild("View Holder")->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<Engine::Render::TextLabel>()->Text(), settings.SaveProblem);
    platform->RunSeconds(0.9f);
    Tap("Play anyway");
    platform->RunSeconds(0.9f);
    EXPECT_FALSE(IsUp("Save Problem Panel"));

    Tap("Play Button");
    platform->RunSeconds(0.5f);
    ASSERT_EQ(World().ActiveSceneName(), Scenes::GameScene::Name);
    Open(Scenes::MenuScene::Name);
    // Runs well past the moment at which the panel came up the first time, so a repeat would be
    // seen here.
    platform->RunSeconds(LoadingSeconds + 0.5f);
    EXPECT_FALSE(IsUp("Save Problem Panel"));
}

TEST_F(MenuSceneTest, AFolderWhereProgressCanBeSavedShowsNoSuchPanel) {
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.5f);
    // Asks that no such object is found at all; IsUp would also be false for a panel that is there
    // but hidden.
    EXPECT_EQ(World().FindObject("Save Problem Panel"), nullptr);
}

TEST_F(MenuSceneTest, TheTitleTilesWearTheBoardTilesLooks) {
    // The board's looks are the ones whose contrast is checked; the title must not pick its own ink.
    Open(Scenes::MenuScene::Name);
    int digitsSeen = 0;
    for (const auto* label : World().FindAll<Engine::Render::TextLabel>()) {
        // The menu has other labels too, so the title's digits are picked out by their object's
        // name.
        if (label->Object().Name() != "Title Digit") continue;
        const int digit = std::stoi(label->Text());
        SCOPED_TRACE(digit);
        const Engine::Color ink = label->GetColor();
        const Engine::Color expected = Src::Framework::UI::Palette::DigitInk[digit];
        EXPECT_TRUE(ink.r == expected.r && ink.g == expected.g && ink.b == expected.b);
        ++digitsSeen;
    }
    // Without this the test would pass with no digit checked, for instance after the objects were
    // renamed.
    EXPECT_GT(digitsSeen, 0);
}

TEST_F(MenuSceneTest, TheColourBlindSwitchIsStoredRepaintsTheTitleAndDressesTheNextLevelsTiles) {
    using Src::Framework::UI::Palette;
    const auto sameColour = [](Engine::Color a, Engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // Every title tile and digit in the palette's colours, and the count of tiles looked at.
    const auto titleWears = [&](const Palette::DigitColours& colours) {
        // Counts the digit labels whose ink matches; the faces of the tiles are checked
        // separately, in the sprite loop further down.
        int matching = 0;
        for (const auto* label : World().FindAll<Engine::Render::TextLabel>()) {
            if (label->Object().Name() != "Title Digit") continue;
            const auto digit = static_cast<std::size_t>(std::stoi(label->Text()));
            if (sameColour(label->GetColor(), colours.Ink[digit])) ++matching;
        }
        return matching;
    };
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    // The count under the standard palette is the yardstick: after the switch, just as many digits
    // must match the other palette.
    const int titleTiles = titleWears(Palette::TileColours(false));
    ASSERT_GT(titleTiles, 0) << "the standard palette, while the switch is off";
    const Engine::SceneObject* colourBlind = World().FindObject("Colour Blind Button");
    ASSERT_NE(colourBlind, nullptr);
    EXPECT_TRUE(colourBlind->FindChild("Off")->ActiveSelf());

    Tap("Colour Blind Button");
    EXPECT_TRUE(colourBlind->FindChild("On")->ActiveSelf());
    EXPECT_EQ(Src::Framework::Main::Preferences::GetInt(Loader::MenuController::ColourBlindKey, 0), 1);
    EXPECT_EQ(titleWears(Palette::TileColours(true)), titleTiles) << "the title shows the new palette at once";
    for (const auto* tile : World().FindAll<Engine::Render::Sprite>()) {
        if (tile->Object().Name() != "Title Tile") continue;
        // A title tile's sprite does not tell its digit, so its face has to match some entry of
        // the palette rather than a particular one.
        const bool inPalette =
            std::any_of(Palette::ColourBlindDigits.begin(), Palette::ColourBlindDigits.end(),
                        [&](Engine::Color face) { return sameColour(face, tile->GetColor()); });
        EXPECT_TRUE(inPalette);
    }

    // The board of the level that Play opens wears it too: a 3 has the palette's third face.
    Tap("Play Button");
    // Stops as soon as the game scene is active and gives up after 5 s, so the test does not
    // depend on how long the change takes.
    ASSERT_TRUE(platform->RunUntil([this] { return World().ActiveSceneName() == Scenes::GameScene::Name; }, 5.0f));
    platform->RunSeconds(1.5f);
    int tilesSeen = 0;
    for (const auto* tile : World().FindAll<Src::Framework::GameBoard::NumberSystem::NumberTransform>()) {
        // Numbers outside 1 to 9 are left out before the value is used as an index. The tables are
        // indexed by the digit itself, so a 3 is compared with entry 3.
        if (tile->Number < 1 || tile->Number > 9 || tile->Object().Name() == "Ghost Number") continue;
        const auto digit = static_cast<std::size_t>(tile->Number);
        EXPECT_TRUE(sameColour(tile->OriginalFGColor, Palette::ColourBlindDigits[digit])) << "digit " << digit;
        EXPECT_TRUE(sameColour(tile->OriginalTextColor, Palette::ColourBlindDigitInk[digit])) << "digit " << digit;
        ++tilesSeen;
    }
    EXPECT_GT(tilesSeen, 0);
}

TEST_F(MenuSceneTest, PlayNamesItsLevelEnterPlaysEscapeClosesAPanelAndThenQuits) {
    using Engine::Input::Key;
    Open(Scenes::MenuScene::Name);
    platform->RunSeconds(LoadingSeconds + 0.1f);
    // The same label is read again after each change of progress, which shows that the open menu
    // updates it without being reopened.
    const auto* caption = World().FindObject("Play Text")->GetComponent<Engine::Render::TextLabel>();
    const std::vector<Loader::GameData> levels = Loader::LevelFiles::ReadLevelList().levels;
    // The caption is compared with the first two levels, so a shorter list has to stop the test
    // here.
    ASSERT_GE(levels.size(), 2u);
    // levelNo counts from zero and the caption from one: a levelNo of 0 reads "PLAY LEVEL 1".
    EXPECT_EQ(caption->Text(), "PLAY LEVEL " + std::to_string(levels[0].levelNo + 1));
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(1, 0));
    platform->RunFrames(1);
    EXPECT_EQ(caption->Text(), "PLAY LEVEL " + std::to_string(levels[1].levelNo + 1)) << "a win moves it on";

    // Every level won: Enter shows the panel, Escape closes it and only the next Escape quits.
    Loader::LevelFiles::WriteProgress(Loader::LevelLoaderData(static_cast<int>(levels.size()), 0));
    platform->RunFrames(1);
    // Progress is now past the last level, so there is no number to show.
    EXPECT_EQ(caption->Text(), "PLAY");
    platform->TapKey(Key::Enter);
    platform->RunSeconds(0.9f);
    ASSERT_TRUE(IsUp("No New Level Panel"));
    platform->TapKey(Key::Escape);
    platform->RunFrames(1);
    EXPECT_FALSE(IsUp("No New Level Panel"));
    EXPECT_FALSE(World().IsQuitRequested());
    // The second press is sent as Back, so this key's way to quit is covered as well as Escape's
    // closing of the panel.
    platform->TapKey(Key::Back);
    platform->RunFrames(1);
    EXPECT_TRUE(World().IsQuitRequested());
}

}  // namespace
