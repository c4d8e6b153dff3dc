// Figures a player feels: how long a frame of game logic takes mid-chain and how long a 30-shot game
// takes to play headless. Start-up, memory and drawing are measured on whole programs and on the
// window's pixel format, beside a bare SDL program (ProcessBench, DrawBench, LevelStartBench).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Session/GameSession.h"
#include "App/ReplayCommand.h"
#include "Session/ReplayDriver.h"
#include "ChildProcess.h"
#include "HostedDocumentBench.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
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

// A game scene on a level of our own, ready for shots.
struct PlayedScene {
    explicit PlayedScene(const GameData& level)
        : game(Session::SessionOptions::InScratchFolder(folder.Path())),
          platform(game.World()),
          driver(game.World(), platform) {
        Src::Framework::LoaderSystem::JsonLevelConfig config;
        config.levels.push_back(level);
        Src::Framework::LoaderSystem::LevelFiles::WriteLevelList(config);
        Src::Framework::LoaderSystem::LevelFiles::WriteProgress({0, 0});
        driver.Start(Scenes::GameScene::Name);
    }
    Bench::ScratchFolder folder{"scene"};
    Session::GameSession game;
    Engine::Platform::Headless::HeadlessPlatform platform;
    Session::ReplayDriver driver;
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

}  // namespace

// The bench also runs itself as the child of the hosted document's figure.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == Bench::HostedChildArgument) return Bench::RunHostedDocumentChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
