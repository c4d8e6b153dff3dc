#include "App/PlayCommand.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Session/Configuration.h"
#include "Session/GameSession.h"
#include "App/LevelTryout.h"
#include "Session/ScratchFolder.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Sdl/SdlPlatform.h"
#include "Scenes/GameScene.h"
#include "Scenes/MenuScene.h"

namespace App {

using Session::Configuration;
using Session::GameSession;
using Session::ScratchFolder;
using Session::SessionOptions;

namespace {

Configuration LoadConfiguration(const PlayOptions& options, const GameSession& game) {
    Configuration configuration;
    const std::filesystem::path path =
        options.configPath.empty() ? game.DataPath() / "config.json" : std::filesystem::path(options.configPath);
    std::string problem;
    if (!configuration.MergeFile(path, problem)) Engine::Log::Error(problem + "; using the built-in settings");
    configuration.MergeEnvironment();
    if (!options.database.empty()) configuration.database = options.database;
    return configuration;
}

// Runs frames of the headless platform at 60 a second of real time, so replies from outside can arrive.
// Every headless frame counts as shown.
void RunHeadless(Engine::World& world, float seconds, int exitAfterFrames) {
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    Engine::Platform::FrameRunner runner(world, platform);
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    for (int frames = 0; exitAfterFrames <= 0 || frames < exitAfterFrames; ++frames) {
        if (seconds > 0.0f && std::chrono::steady_clock::now() - start >= std::chrono::duration<float>(seconds)) break;
        runner.RunFrame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

// A --database that names something other than a file is a mistyped command line. A file that is not
// there yet is fine: the game picks it up when it appears.
bool DatabaseOptionUsable(const PlayOptions& options, std::string& problem) {
    Configuration given;
    given.database = options.database;
    if (options.database.empty() || given.UsesHostedDatabase()) return true;
    std::error_code error;
    const auto status = std::filesystem::status(options.database, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return true;
    problem = "the level database " + options.database +
              (std::filesystem::is_directory(status) ? " is a folder, not a JSON file" : " is not a regular file");
    return false;
}

// The frames themselves: a failure that escapes them ends the run with one line in the log.
int RunFrames(const PlayOptions& options, Engine::World& world) {
    try {
        if (options.headless) {
            RunHeadless(world, options.runForSeconds, options.exitAfterFrames);
            return 0;
        }
        // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see is no game.
        Engine::Platform::Sdl::WindowSettings window;
        window.requireDisplay = true;
        Engine::Platform::Sdl::SdlPlatform platform(world, window);
        if (!platform.IsOpen()) {
            std::cerr << "tenshot: no window could be opened (is there a display?); try --headless\n";
            return 1;
        }
        // A frame that draws nothing new is not shown, so only real presents count.
        Engine::Platform::FrameRunner(world, platform).Run([&] {
            return options.exitAfterFrames <= 0 || platform.PresentedFrames() < options.exitAfterFrames;
        });
        return 0;
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The game stopped: ") + failure.what());
        return 1;
    }
}

}  // namespace

int PlayCommand::Run(const PlayOptions& options) {
    std::string problem;
    if (!DatabaseOptionUsable(options, problem)) {
        std::cerr << "tenshot: " << problem << "\n";
        return 2;
    }
    std::optional<Src::Framework::LoaderSystem::JsonLevelConfig> tryout;
    if (options.levelFileText) {
        tryout = LevelTryout::Read(*options.levelFileText, options.levelPosition, problem);
        if (!tryout) {
            std::cerr << "tenshot: cannot open the level file: " << problem << "\n";
            return 2;
        }
    }
    // A level tried out plays in a folder of its own: the player's progress is never touched.
    std::optional<ScratchFolder> scratch;
    if (tryout) scratch.emplace("tenshot-level-");
    SessionOptions sessionOptions;
    // The window plays on in a folder where nothing can be saved, and tells the player; a headless run
    // would only lose the progress, so it stops.
    sessionOptions.playWithoutSaving = !options.headless;
    if (!options.dataDirectory.empty()) sessionOptions.dataDirectory = options.dataDirectory;
    if (scratch) {
        sessionOptions.dataDirectory = scratch->path;
        sessionOptions.scratchFolder = true;
    }
    GameSession game(sessionOptions);
    const Configuration configuration = LoadConfiguration(options, game);
    game.Apply(configuration);
    if (tryout) {
        LevelTryout::Store(*tryout, options.levelPosition);
        game.World().LoadScene(Scenes::GameScene::Name);
    } else {
        game.World().LoadScene(Scenes::MenuScene::Name);
    }
    return RunFrames(options, game.World());
}

}  // namespace App
