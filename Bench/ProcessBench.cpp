// What a player waits for, measured on whole programs: the game started as a new process until its
// first frame is on the screen, and the peak memory of whole game processes, each beside a bare SDL
// program run in the same loop. Window figures have a second floor, the bare window with one blended
// texture: a renderer that compiles shaders on first use (llvmpipe) pays for that with any picture,
// and a bare clear never does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

const std::string Game = TENSHOT_GAME_PATH;
const std::string BareSdl = TENSHOT_BARE_SDL_PATH;

struct Pair {
    std::vector<double> game;
    std::vector<double> bare;
    // The bare window with one blended texture drawn: window figures only.
    std::vector<double> textured;
};

// The middle run: on a shared machine one slow start says more about the neighbours than the game.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void Report(benchmark::State& state, const Pair& pair, const char* unit) {
    const double game = Median(pair.game);
    const double bare = Median(pair.bare);
    state.counters[std::string("game_") + unit] = game;
    state.counters[std::string("bare_sdl_") + unit] = bare;
    state.counters["ratio"] = bare > 0.0 ? game / bare : 0.0;
    if (pair.textured.empty()) return;
    const double textured = Median(pair.textured);
    state.counters[std::string("bare_sdl_textured_") + unit] = textured;
    state.counters["ratio_textured"] = textured > 0.0 ? game / textured : 0.0;
}

bool NeedsDisplay(benchmark::State& state) {
    std::string why;
    if (!Bench::Display(why).empty()) return true;
    state.SkipWithError(("not measured: " + why).c_str());
    return false;
}

// The game's window process against the bare program, alternately, so both see the same machine.
Pair RunWindows(benchmark::State& state, const std::vector<std::string>& gameArguments, bool memory) {
    Pair pair;
    for (auto _ : state) {
        const Bench::ChildRun game = Bench::RunChild(gameArguments);
        const Bench::ChildRun bare = Bench::RunChild({BareSdl, "window"});
        const Bench::ChildRun textured = Bench::RunChild({BareSdl, "window-texture"});
        if (game.exitCode != 0 || bare.exitCode != 0 || textured.exitCode != 0) {
            state.SkipWithError("a window program failed");
            break;
        }
        state.SetIterationTime(game.milliseconds / 1000.0);
        pair.game.push_back(memory ? game.peakMegabytes : game.milliseconds);
        pair.bare.push_back(memory ? bare.peakMegabytes : bare.milliseconds);
        pair.textured.push_back(memory ? textured.peakMegabytes : textured.milliseconds);
    }
    return pair;
}

// The menu of a returning player: the first start makes the player's files, the measured ones find them.
Pair RunReturningPlayer(benchmark::State& state, const char* folderName, const char* frames, bool memory) {
    Bench::ScratchFolder data(folderName);
    const std::vector<std::string> game = {Game, "--exit-after-frames", frames, "--data-dir", data.Path()};
    Bench::RunChild(game);
    return RunWindows(state, game, memory);
}

void LaunchToFirstPresentedFrame(benchmark::State& state) {
    if (!NeedsDisplay(state)) return;
    Report(state, RunReturningPlayer(state, "launch", "1", false), "ms");
    state.SetLabel("new process to first present; bare SDL: window, renderer, one present (textured: and one blended texture)");
}
BENCHMARK(LaunchToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void PeakMemoryOfAWindowProcess(benchmark::State& state) {
    if (!NeedsDisplay(state)) return;
    Report(state, RunReturningPlayer(state, "window-memory", "60", true), "MB");
    state.SetLabel("menu, 60 frames presented; bare SDL: one frame (textured: with one blended texture)");
}
BENCHMARK(PeakMemoryOfAWindowProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void PeakMemoryOfAReplayProcess(benchmark::State& state) {
    std::string shots;
    for (int shot = 0; shot < 30; ++shot) shots += (shot ? "," : "") + std::to_string(shot % 9);
    const std::vector<std::string> replay = {
        Game, "replay", "--level",
        R"({"encodedLevel":"123456789;987654321;","levelNo":0,"remainingMoves":30,"presetNumbers":[]})", "--shots",
        shots};
    Pair pair;
    for (auto _ : state) {
        const Bench::ChildRun game = Bench::RunChild(replay);
        const Bench::ChildRun bare = Bench::RunChild({BareSdl, "offscreen"});
        if (game.exitCode != 0 || bare.exitCode != 0) {
            state.SkipWithError("the replay or the bare program failed");
            break;
        }
        state.SetIterationTime(game.milliseconds / 1000.0);
        pair.game.push_back(game.peakMegabytes);
        pair.bare.push_back(bare.peakMegabytes);
    }
    Report(state, pair, "MB");
    state.SetLabel("tenshot replay, 30 shots; bare SDL: one frame drawn off-screen");
}
BENCHMARK(PeakMemoryOfAReplayProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
