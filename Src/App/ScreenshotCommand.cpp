/*
 * Draws the game into an off-screen frame and saves it as a PNG, in one of two ways. Usually Run
 * plays a level through ReplayCommand and uses the callback at its end to bring the world to the
 * wanted view and draw it while it still exists. With `levelsWon` set, RunLevelsScreen opens a
 * session of its own in a scratch folder, wins built-in levels with the solver's shots and opens
 * the menu's Levels panel. Both make the frame before anything is played, so a missing surface
 * ends the command early.
 */
#include "App/ScreenshotCommand.h"

#include <ostream>
#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "App/ReplayCommand.h"
#include "Session/ReplayDriver.h"
#include "Session/ScratchFolder.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Render/Camera.h"
#include "Framework/GameBoard/BoardGeometry.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"
#include "Framework/InputSystem/HintFinder.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/MenuController.h"
#include "Framework/Main/Preferences.h"
#include "Framework/UI/LevelsPanel.h"
#include "Framework/UI/PausePanel.h"
#include "Scenes/BuiltInLevels.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"

namespace App {

using Session::Configuration;
using Session::GameSession;
using Session::ReplayDriver;
using Session::ReplayTurn;
using Session::ScratchFolder;
using Session::SessionOptions;

namespace {

// Gives the first level back as JSON text, the same form as a level passed in the options. An
// empty list or a text that does not parse gives an empty string instead of an exception.
std::string FirstBuiltInLevel() {
    using Engine::Storage::JsonValue;
    try {
        const JsonValue levels = JsonValue::Parse(Scenes::BuiltInLevels::Text());
        const std::vector<Engine::Storage::JsonView> list = levels.GetArray("levels").Elements();
        return list.empty() ? "" : list.front().Dump();
    } catch (const Engine::Storage::JsonError&) {
        return "";
    }
}

// Below the board, where a thumb aims from.
constexpr float AimHeight = -4.9f;
// Long enough for the beam and the ghost to have faded in.
constexpr int AimFrames = 30;
// Long enough for an end-of-level panel or the pause panel to have popped in.
constexpr float SettleSeconds = 1.0f;
// Past the menu's loading screen.
constexpr float MenuSeconds = 3.0f;
constexpr float FrameSeconds = 1.0f / 60.0f;

// Steps whole frames until at least `seconds` of game time have passed, so one second takes about
// 60 steps, without waiting in real time.
void Run(Engine::World& world, float seconds) {
    for (float time = 0.0f; time < seconds; time += FrameSeconds) world.Step(FrameSeconds);
}

// A search never takes this long; the picture is drawn anyway if it does.
constexpr int MostHintWaitMilliseconds = 5000;

// Presses the pause panel's Hint and waits, in real time, for the answer from the search's own thread,
// then for what it shows to fade in.
void PressHint(Engine::World& world) {
    auto* pause = world.FindFirst<Src::Framework::UI::PausePanel>();
    const auto* finder = world.FindFirst<Src::Framework::InputSystem::HintFinder>();
    // Without the panel or the finder there is nothing to press, and the picture is drawn as the
    // scene stands.
    if (pause == nullptr || finder == nullptr) return;
    pause->Hint();
    // Each round sleeps at least 1 ms and steps one frame, so the limit counts rounds, not
    // measured time: 5000 rounds take five seconds or more and move the game on by about 83
    // seconds.
    for (int waited = 0; finder->IsSearching() && waited < MostHintWaitMilliseconds; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step(FrameSeconds);
    }
    Run(world, SettleSeconds);
}

void Show(Engine::World& world, const std::string& view) {
    if (view == "menu") {
        // A replay plays the game scene only; the menu comes with its default settings.
        Scenes::MenuScene::Register(world, Scenes::MenuSettings{});
        // The scene has to be registered before it can be loaded by name.
        world.LoadScene(Scenes::MenuScene::Name);
        Run(world, MenuSeconds);
        return;
    }
    // The camera fits itself to the picture's size in its next frame.
    Run(world, SettleSeconds);
    // Hint is a button of the pause panel, so "hint" pauses first as well. A view with no branch
    // here is drawn as the plain game scene.
    if (view == "pause" || view == "hint") {
        if (auto* pause = world.FindFirst<Src::Framework::UI::PausePanel>()) pause->Pause();
        Run(world, SettleSeconds);
    }
    if (view == "hint") PressHint(world);
}

}  // namespace

void ScreenshotCommand::HoldAim(Engine::World& world, int column) {
    const auto* camera = world.FindFirst<Engine::Render::Camera>();
    if (camera == nullptr) return;
    // The pointer works in screen coordinates, so the column's place on the board is projected
    // through the camera. The screen size must already be set and the camera fitted to it, or the
    // point would miss the column.
    const Engine::Vector3 point = camera->WorldToScreen(
        {Src::Framework::GameBoard::BoardGeometry::ColumnX(column), AimHeight, 0.0f}, world.ScreenWidth(),
        world.ScreenHeight());
    Engine::Input::PointerState pointer;
    pointer.held = true;
    pointer.x = point.x;
    pointer.y = point.y;
    for (int frame = 0; frame < AimFrames; ++frame) {
        // Only the first frame counts as the press; the other 29 just hold it, half a second in
        // all.
        pointer.pressedThisFrame = frame == 0;
        world.SetPointer(pointer);
        world.Step(1.0f / 60.0f);
    }
}

void ScreenshotCommand::Prepare(Engine::World& world, const ScreenshotOptions& options) {
    // The size comes first because the camera fits to it in the frames Show runs. The aim comes
    // last, since Show may step the game for seconds or load another scene.
    world.SetScreenSize(options.width, options.height);
    Show(world, options.view);
    if (options.aimColumn) HoldAim(world, *options.aimColumn);
}

ReplayOptions ScreenshotCommand::Replay(const ScreenshotOptions& options) {
    ReplayOptions replay;
    replay.levelJson = options.levelJson.value_or(FirstBuiltInLevel());
    replay.shots = options.shots;
    replay.commandName = "tenshot screenshot";
    if (options.colourBlind) {
        // The switch is made in the replay's hook, before the start, so that the scene finds it
        // set. Without the option the preference is left alone.
        replay.beforeStart = [] {
            Src::Framework::Main::Preferences::SetInt(Src::Framework::LoaderSystem::MenuController::ColourBlindKey, 1);
        };
    }
    return replay;
}

// `levelsWon` must hold a value here; Run checks it before calling. Level, shots, view, aim and
// palette are not read on this path.
int ScreenshotCommand::RunLevelsScreen(const ScreenshotOptions& options, std::ostream& errors) {
    namespace Loader = Src::Framework::LoaderSystem;
    namespace Rules = Src::Framework::GameBoard::Rules;
    Engine::Platform::Sdl::OffscreenFrame frame(options.width, options.height);
    if (!frame.IsReady()) {
        errors << "tenshot screenshot: no off-screen surface could be made\n";
        return 1;
    }
    // Declared before the session, so it is destroyed after it and the folder outlasts its user.
    ScratchFolder scratch("tenshot-screenshot-");
    GameSession game(SessionOptions::InScratchFolder(scratch.path));
    Configuration configuration;
    configuration.loadingSeconds = 0.1f;
    // Offline: an empty database document, so the built-in levels are all there is.
    configuration.database = (scratch.path / "database.json").string();
    // The file is written before Apply is given the configuration that names it.
    game.Folder().WriteAllText("database.json", "{}\n");
    game.Apply(configuration);
    const std::vector<Loader::GameData> levels = Scenes::BuiltInLevels::Load();
    // The level list and the zeroed progress are in place before any scene loads, so the loop
    // below and the game both begin at the first level.
    Loader::LevelFiles::WriteLevelList(Loader::JsonLevelConfig(levels));
    Loader::LevelFiles::WriteProgress({0, 0});

    Engine::Platform::Headless::HeadlessPlatform platform(game.World());
    platform.SetScreenSize(options.width, options.height);
    // Asking for more levels than there are wins them all: with 12 levels, 1000 becomes 12.
    const int won = std::clamp(*options.levelsWon, 0, static_cast<int>(levels.size()));
    for (int position = 0; position < won; ++position) {
        const Loader::GameData& level = levels[static_cast<std::size_t>(position)];
        const Rules::SolveResult solved = Rules::LevelSolver().Solve(*Rules::Board::FromEncoded(level.encodedLevel),
                                                                     level.presetNumbers, level.remainingMoves);
        ReplayDriver driver(game.World(), platform);
        // The order matters: the scene is started only if the solver found a win, and played only
        // if it started. One level that is not won ends the command, since the picture would show
        // fewer wins than asked for.
        if (solved.verdict != Rules::SolveVerdict::Won || !driver.Start(Scenes::GameScene::Name) ||
            driver.Play(solved.shots, [](const ReplayTurn&) {}).result != "win") {
            errors << "tenshot screenshot: built-in level " << position + 1 << " could not be won\n";
            return 1;
        }
        // The game runs on for a second after the win before another scene is loaded over it.
        platform.RunSeconds(1.0f);
    }
    game.World().LoadScene(Scenes::MenuScene::Name);
    platform.RunSeconds(1.0f);
    auto* panel = game.World().FindFirst<Src::Framework::UI::LevelsPanel>(true);
    if (panel == nullptr) {
        errors << "tenshot screenshot: the menu has no Levels screen\n";
        return 1;
    }
    panel->Open();
    platform.RunSeconds(SettleSeconds);
    // Saving is tried only after a successful draw, and either failure ends in the same message.
    if (!frame.Draw(game.World()) || !frame.SavePng(options.outputPath)) {
        errors << "tenshot screenshot: cannot write " << options.outputPath << "\n";
        return 1;
    }
    return 0;
}

int ScreenshotCommand::Run(const ScreenshotOptions& options, std::ostream& errors) {
    // A value of 0 also leads here: it asks for the Levels screen with nothing won.
    if (options.levelsWon) return RunLevelsScreen(options, errors);
    Engine::Platform::Sdl::OffscreenFrame frame(options.width, options.height);
    if (!frame.IsReady()) {
        errors << "tenshot screenshot: no off-screen surface could be made\n";
        return 1;
    }
    bool saved = false;
    // Starts out as the message for a failed draw, because saving is then skipped. SavePng gets
    // the string to put its own reason in.
    std::string problem = "Cannot write the picture '" + options.outputPath + "': the game scene could not be drawn";
    // The replay's turn lines are collected here and dropped; only the picture is wanted.
    std::ostringstream turns;
    // The callback returns nothing, so its outcome comes back through `saved`, which also stays
    // false if the callback is never reached.
    const int status = ReplayCommand::Run(Replay(options), turns, errors, [&](Engine::World& world) {
        Prepare(world, options);
        saved = frame.Draw(world) && frame.SavePng(options.outputPath, &problem);
    });
    // The replay's own status goes first and unchanged, so a bad level still ends with 2.
    if (status != 0) return status;
    if (!saved) {
        errors << "tenshot screenshot: " << problem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace App
