#include "App/PlayCommand.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "App/Configuration.h"
#include "App/GameSession.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/FrameRunner.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Sdl/SdlPlatform.h"
#include "Scenes/MenuScene.h"

namespace App {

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
void RunHeadless(Engine::World& world, float seconds) {
    Engine::Platform::Headless::HeadlessPlatform platform(world);
    Engine::Platform::FrameRunner runner(world, platform);
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (seconds <= 0.0f || std::chrono::steady_clock::now() - start < std::chrono::duration<float>(seconds)) {
        runner.RunFrame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int PlayCommand::Run(const PlayOptions& options) {
    SessionOptions sessionOptions;
    if (!options.dataDirectory.empty()) sessionOptions.dataDirectory = options.dataDirectory;
    GameSession game(sessionOptions);
    const Configuration configuration = LoadConfiguration(options, game);
    game.Apply(configuration);
    game.World().LoadScene(Scenes::MenuScene::Name);
    if (options.headless) {
        RunHeadless(game.World(), options.runForSeconds);
        return 0;
    }
    Engine::Platform::Sdl::SdlPlatform platform(game.World());
    if (!platform.IsOpen()) {
        std::cerr << "tenshot: no window could be opened (is there a display?); try --headless\n";
        return 1;
    }
    Engine::Platform::FrameRunner(game.World(), platform).Run();
    return 0;
}

}  // namespace App
