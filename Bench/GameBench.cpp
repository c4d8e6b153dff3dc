// Figures a player feels: how long a frame of game logic takes mid-chain, how long a frame takes to
// draw in software, how long a 30-shot game takes to play headless, how fast the game starts, and how
// much memory a game needs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "App/GameSession.h"
#include "App/ReplayCommand.h"
#include "App/ReplayDriver.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Sdl/OffscreenFrame.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"

namespace {

using Src::Framework::LoaderSystem::GameData;

constexpr float Frame = 1.0f / 60.0f;

// Every column nine tiles of alternating 1s and 2s (no pairs), but column 4 two short. A 9 shot there
// makes ten with the 1 above it and the 1s beside it; the tiles below those slide up next to equal
// ones, and the board-wide checks chain.
std::string FullBoard() {
    std::string rows;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            rows += column == 4 && row >= 7 ? 'x' : (row + column) % 2 == 0 ? '1' : '2';
        }
        rows += ';';
    }
    return rows;
}

std::filesystem::path ScratchFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("tenshot-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
}

// A game scene on a level of our own, ready for shots.
struct PlayedScene {
    explicit PlayedScene(const GameData& level)
        : game([] {
              App::SessionOptions options;
              options.dataDirectory = ScratchFolder("scene");
              options.writeLogFile = false;
              return options;
          }()),
          platform(game.World()),
          driver(game.World(), platform) {
        Src::Framework::LoaderSystem::JsonLevelConfig config;
        config.levels.push_back(level);
        Src::Framework::LoaderSystem::LevelFiles::WriteLevelList(config);
        Src::Framework::LoaderSystem::LevelFiles::WriteProgress({0, 0});
        driver.Start(Scenes::GameScene::Name);
    }
    App::GameSession game;
    Engine::Platform::Headless::HeadlessPlatform platform;
    App::ReplayDriver driver;
};

void LogicFrameDuringAChain(benchmark::State& state) {
    const GameData level(FullBoard(), 0, 0, 30, std::vector<int>(30, 9), 0);
    auto scene = std::make_unique<PlayedScene>(level);
    int framesInChain = 0;
    for (auto _ : state) {
        if (framesInChain == 0) {
            state.PauseTiming();
            scene.reset();
            Src::Framework::Main::BusSystem::ResetForTests();
            scene = std::make_unique<PlayedScene>(level);
            // Release over column 4: the shot flies, lands and the chain begins.
            scene->platform.Press(270, 700);
            scene->platform.RunFrames(1);
            scene->platform.Release();
            scene->platform.RunFrames(1);
            framesInChain = 150;
            state.ResumeTiming();
        }
        scene->platform.RunFrames(1);
        --framesInChain;
    }
    state.SetLabel("one frame, full board, chain running");
}
BENCHMARK(LogicFrameDuringAChain)->Unit(benchmark::kMicrosecond);

void DrawnFrameOf81Tiles(benchmark::State& state) {
    std::string full;
    for (int row = 0; row < 9; ++row) full += "123456789;";
    PlayedScene scene(GameData(full, 0, 0, 5, {5}, 0));
    Engine::Platform::Sdl::OffscreenFrame frame(540, 840);
    scene.game.World().SetScreenSize(540, 840);
    for (auto _ : state) benchmark::DoNotOptimize(frame.Draw(scene.game.World()));
    state.SetLabel("software renderer, 540x840");
}
BENCHMARK(DrawnFrameOf81Tiles)->Unit(benchmark::kMillisecond);

App::ReplayOptions ThirtyShotReplay() {
    App::ReplayOptions options;
    options.levelJson = R"({"encodedLevel":"123456789;987654321;","levelNo":0,"remainingMoves":30,"presetNumbers":[]})";
    for (int shot = 0; shot < 30; ++shot) options.shots += (shot ? "," : "") + std::to_string(shot % 9);
    return options;
}

void WholeThirtyShotReplay(benchmark::State& state) {
    const App::ReplayOptions options = ThirtyShotReplay();
    for (auto _ : state) {
        Src::Framework::Main::BusSystem::ResetForTests();
        std::ostringstream out;
        std::ostringstream errors;
        benchmark::DoNotOptimize(App::ReplayCommand::Run(options, out, errors));
    }
    state.SetLabel("headless, 1/60 s frames");
}
BENCHMARK(WholeThirtyShotReplay)->Unit(benchmark::kMillisecond);

void StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        Src::Framework::Main::BusSystem::ResetForTests();
        App::SessionOptions options;
        options.dataDirectory = ScratchFolder("startup");
        options.writeLogFile = false;
        App::GameSession game(options);
        Src::Framework::LoaderSystem::JsonLevelConfig config;
        config.levels.push_back(GameData("123;456;", 0, 0, 5, {1}, 0));
        Src::Framework::LoaderSystem::LevelFiles::WriteLevelList(config);
        Src::Framework::LoaderSystem::LevelFiles::WriteProgress({0, 0});
        Engine::Platform::Sdl::OffscreenFrame frame(540, 840);
        game.World().LoadScene(Scenes::GameScene::Name);
        game.World().Step(Frame);
        game.World().Step(Frame);
        benchmark::DoNotOptimize(frame.Draw(game.World()));
    }
    state.SetLabel("session, scene build, two frames, one drawn frame");
}
BENCHMARK(StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// Runs a replay in a child process and reports that process's peak resident memory.
void PeakMemoryOfAReplay(benchmark::State& state) {
    long peakKilobytes = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            std::ostringstream out;
            std::ostringstream errors;
            _exit(App::ReplayCommand::Run(ThirtyShotReplay(), out, errors));
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKilobytes = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    state.SetLabel("30-shot replay in its own process");
}
BENCHMARK(PeakMemoryOfAReplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
