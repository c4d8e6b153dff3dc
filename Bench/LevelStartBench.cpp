// A level start, from the scene change to a built board the player can aim at (the pop-in animations
// that follow take fixed times and are left out), with a short and with the longest level list the
// game stores, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Session/GameSession.h"
#include "ChildProcess.h"
#include "Framework/LoaderSystem/JsonLevelConfig.h"
#include "Framework/LoaderSystem/LevelFiles.h"
#include "Framework/LoaderSystem/LevelLoader.h"
#include "Framework/Main/BusSystem.h"
#include "Scenes/GameScene.h"

namespace {

using Src::Framework::LoaderSystem::GameData;
using Src::Framework::LoaderSystem::LevelFiles;

constexpr float Frame = 1.0f / 60.0f;
constexpr int Starts = 100;

GameData FullLevel(int k) {
    std::string board;
    for (int row = 0; row < 9 - k % 3; ++row) board += std::string("123456789;");
    return GameData(board, 0, k, 30, std::vector<int>(30, 1 + k % 9), 3);
}

struct Timing {
    double firstReadMs = 0.0;
    double startMs = 0.0;
};

// The mean time of a level start, in a session whose list holds `levelCount` levels and whose player
// is half-way through it.
Timing LevelStarts(int levelCount) {
    Src::Framework::Main::BusSystem::ResetForTests();
    Bench::ScratchFolder data("level-start");
    const Session::SessionOptions options = Session::SessionOptions::InScratchFolder(data.Path());
    Timing timing;
    {
        Session::GameSession game(options);
        std::vector<GameData> levels;
        for (int k = 0; k < levelCount; ++k) levels.push_back(FullLevel(k));
        LevelFiles::WriteLevelList(Src::Framework::LoaderSystem::JsonLevelConfig(levels));
        LevelFiles::WriteProgress({levelCount / 2, 0});
        // A new run reads the list once (at start-up, or when Play is pressed); that read is timed on its
        // own, from a copy of the file that the game did not write in this run.
        game.Folder().WriteAllText(LevelFiles::LevelListName, game.Folder().ReadAllText(LevelFiles::LevelListName));
        const auto readStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LevelFiles::LevelList());
        timing.firstReadMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - readStart).count();
        double total = 0.0;
        for (int start = 0; start < Starts; ++start) {
            const auto begin = std::chrono::steady_clock::now();
            game.World().LoadScene(Scenes::GameScene::Name);
            game.World().Step(Frame);  // the old scene goes and the new one is built
            game.World().Step(Frame);  // the scene's start-up builds the board
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        }
        timing.startMs = total / Starts;
    }
    Src::Framework::Main::BusSystem::ResetForTests();
    return timing;
}

void LevelStart(benchmark::State& state) {
    Timing few;
    Timing most;
    LevelStarts(50);  // the first scene of the process pays for its caches; it is not counted
    for (auto _ : state) {
        few = LevelStarts(50);
        most = LevelStarts(static_cast<int>(Src::Framework::LoaderSystem::LevelLoader::MaxStoredLevels));
        state.SetIterationTime(most.startMs / 1000.0);
    }
    state.counters["start_50_ms"] = few.startMs;
    state.counters["start_10000_ms"] = most.startMs;
    state.counters["ratio"] = few.startMs > 0.0 ? most.startMs / few.startMs : 0.0;
    state.counters["first_read_10000_ms"] = most.firstReadMs;
    state.SetLabel("scene change to built board, 50 vs 10,000 stored levels; the list kept");
}
BENCHMARK(LevelStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

namespace {

// The floor of a first read: the same file read whole, parsed by plain nlohmann::json and turned
// into the game's levels member by member, with no bounds and no checks.
std::size_t PlainRead(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    std::vector<GameData> levels;
    for (const auto& level : json["levels"]) {
        levels.emplace_back(level["encodedLevel"].get<std::string>(), level["boardNumber"].get<int>(),
                            level["levelNo"].get<int>(), level["remainingMoves"].get<int>(),
                            level["presetNumbers"].get<std::vector<int>>(), level["levelOfHardness"].get<int>());
    }
    return levels.size();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The first read of the longest stored list (the indented file the game writes), against the floor,
// each time from a fresh copy of the file so the game cannot keep what it read; alternately, median
// of 9.
void FirstReadOfTheLongestList(benchmark::State& state) {
    Src::Framework::Main::BusSystem::ResetForTests();
    Bench::ScratchFolder data("first-read");
    const Session::SessionOptions options = Session::SessionOptions::InScratchFolder(data.Path());
    std::vector<double> game;
    std::vector<double> plain;
    {
        Session::GameSession session(options);
        std::vector<GameData> levels;
        const int count = static_cast<int>(Src::Framework::LoaderSystem::LevelLoader::MaxStoredLevels);
        for (int k = 0; k < count; ++k) levels.push_back(FullLevel(k));
        LevelFiles::WriteLevelList(Src::Framework::LoaderSystem::JsonLevelConfig(levels));
        const std::string text = session.Folder().ReadAllText(LevelFiles::LevelListName);
        for (auto _ : state) {
            for (int round = 0; round < 9; ++round) {
                session.Folder().WriteAllText(LevelFiles::LevelListName, text);
                game.push_back(MillisecondsOf([] { benchmark::DoNotOptimize(LevelFiles::LevelList()); }));
                plain.push_back(MillisecondsOf([&] {
                    benchmark::DoNotOptimize(PlainRead(session.Folder().ReadAllText(LevelFiles::LevelListName)));
                }));
            }
            state.SetIterationTime(Median(game) / 1000.0);
        }
        state.counters["bytes"] = static_cast<double>(text.size());
    }
    Src::Framework::Main::BusSystem::ResetForTests();
    state.counters["game_ms"] = Median(game);
    state.counters["plain_ms"] = Median(plain);
    state.counters["ratio"] = Median(game) / Median(plain);
    state.SetLabel("10,000 stored levels, indented; plain: nlohmann parse and convert");
}
BENCHMARK(FirstReadOfTheLongestList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
