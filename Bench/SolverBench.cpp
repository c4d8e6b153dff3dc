// What a level designer waits for: `tenshot-levels solve` over both shipped level lists.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Framework/GameBoard/Rules/Turn.h"

#include "LevelListFile.h"
#include "Framework/GameBoard/Rules/HintSearch.h"
#include "Framework/GameBoard/Rules/LevelSolver.h"
#include "SolveCommand.h"

namespace {

using Tools::Levels::LevelListFile;
using Tools::Levels::LevelSolver;
using Tools::Levels::SolvableLevel;
using Tools::Levels::SolveCommand;
using Tools::Levels::SolveVerdict;

// Gathers the levels of both shipped lists into one vector, in file order. A list that can't be
// read, and a level that ReadLevel refuses, is passed over without a message, so the callers'
// "levels" counter is the place to see how many were really measured.
std::vector<SolvableLevel> ShippedLevels() {
    std::vector<SolvableLevel> all;
    for (const char* name : {"built_in_levels.json", "database.json"}) {
        std::string problem;
        const auto levels = LevelListFile::Read(std::string(TENSHOT_SHIPPED_DATA_DIR) + "/" + name, problem);
        if (!levels) continue;
        for (const auto& level : levels->Elements()) {
            if (auto solvable = SolveCommand::ReadLevel(level, problem)) all.push_back(*solvable);
        }
    }
    return all;
}

// One pass solves every shipped level with one solver. The solver is built inside the timed loop,
// so nothing it holds carries over from one iteration to the next.
void SolveBothShippedLists(benchmark::State& state) {
    const std::vector<SolvableLevel> levels = ShippedLevels();
    double positions = 0;
    double won = 0;
    for (auto _ : state) {
        LevelSolver solver;
        // Reset on each pass so the counters show the totals of a single pass, however many
        // iterations the library chooses.
        positions = 0;
        won = 0;
        for (const SolvableLevel& level : levels) {
            const auto result = solver.Solve(level.board, level.presetNumbers, level.remainingMoves);
            positions += static_cast<double>(result.positions);
            won += result.verdict == SolveVerdict::Won ? 1 : 0;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["won"] = won;
    state.counters["positions"] = positions;
    // A rate counter is divided by the time of all iterations together, so the positions of one
    // pass are multiplied by the number of passes first.
    state.counters["positions_per_second"] =
        benchmark::Counter(positions * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveBothShippedLists)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A loss is only shown by searching everything: the hardest built-in level with seven moves.
void ProveAHardLevelLost(benchmark::State& state) {
    const auto board = Tools::Levels::Board::FromEncoded("9x1651x85;1x92x5x3;9x26x7x7;xx41x5;xxx2;");
    const std::vector<int> presets = {5, 2, 5, 1, 2, 5, 3, 9, 6, 2, 6};
    double positions = 0;
    bool lost = false;
    for (auto _ : state) {
        LevelSolver solver;
        const auto result = solver.Solve(*board, presets, 7);
        positions = static_cast<double>(result.positions);
        // Reported as 1 or 0 beside the time: the figure stands for a full proof only while the
        // verdict is Lost.
        lost = result.verdict == SolveVerdict::Lost;
    }
    state.counters["positions"] = positions;
    state.counters["positions_per_second"] =
        benchmark::Counter(positions * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lost"] = lost ? 1 : 0;
}
BENCHMARK(ProveAHardLevelLost)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

using Src::Framework::GameBoard::Rules::Board;
using Src::Framework::GameBoard::Rules::Turn;
using Src::Framework::GameBoard::Rules::TurnOutcome;

// One shot into one board, the board as it was before the shot.
struct Shot {
    Board board;
    int column;
    int number;
};

// Boards a level reaches in play: columns of three to nine random tiles, and shots of random numbers
// into random columns, the same every run. Most shots land on a match, and many set off a chain.
std::vector<Shot> PlayedShots() {
    // The fixed seed repeats the sequence in every run. The distributions are left to the standard
    // library, though, so figures built against different libraries may come from different
    // boards.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> digit(1, 9);
    // Eight at most: the column shot at still has room for a ninth tile, so no shot is turned away
    // and each one measures a real turn.
    std::uniform_int_distribution<int> height(3, 8);
    std::uniform_int_distribution<int> column(0, Board::ColumnCount - 1);
    std::vector<Shot> shots;
    for (int i = 0; i < 512; ++i) {
        Board board;
        for (int c = 0; c < Board::ColumnCount; ++c) {
            for (int row = height(random); row > 0; --row) board.Push(c, digit(random));
        }
        // Braced initialisers are evaluated left to right, so the column is drawn before the
        // number. Changing that order changes every later board too.
        shots.push_back({board, column(random), digit(random)});
    }
    return shots;
}

// The floor: the same turn written straight out as loops over a 9x9 array, as small as it gets.
struct BareBoard {
    int cells[9][9];
    int counts[9];
};

// Two tiles match when they are equal or add up to ten: 3 goes with 3 and with 7, 5 only with 5. A
// negative value matches nothing, not even itself.
bool BareMatch(int a, int b) { return a >= 0 && b >= 0 && (a == b || a + b == 10); }

// Closes the gaps in each column, keeping the order of the tiles left. The result is true only if
// a surviving tile changed its row: with 4, 6, 2 and the first two gone, 2 moves to row 0; with
// the last two gone, nothing moves. Without a move no tile has a new neighbour, which is what ends
// a chain.
bool BareCompact(BareBoard& board, bool gone[9][9]) {
    bool moved = false;
    for (int c = 0; c < 9; ++c) {
        int kept = 0;
        for (int row = 0; row < board.counts[c]; ++row) {
            if (gone[c][row]) continue;
            if (kept != row) moved = true;
            board.cells[c][kept++] = board.cells[c][row];
        }
        board.counts[c] = kept;
    }
    return moved;
}

// Plays the shot on the board in place. The landing is settled first, against the new tile's
// neighbours only; the whole board is searched only after tiles have moved, so pairs that already
// stood on the board stay until then.
TurnOutcome BareTurn(BareBoard& board, int column, int number, int multiplier) {
    TurnOutcome outcome;
    if (board.counts[column] >= 9) return outcome;
    outcome.fired = true;
    const int above = board.counts[column] - 1;
    const int landed = above + 1;
    board.cells[column][landed] = number;
    ++board.counts[column];
    bool gone[9][9] = {};
    int found = 0;
    if (above >= 0 && BareMatch(board.cells[column][above], number)) gone[column][above] = true, ++found;
    // A side neighbour exists only if that column reaches the landing row. Nothing lies beyond the
    // new tile in its own column, so three neighbours are enough.
    if (column > 0 && board.counts[column - 1] > landed && BareMatch(board.cells[column - 1][landed], number)) {
        gone[column - 1][landed] = true, ++found;
    }
    if (column < 8 && board.counts[column + 1] > landed && BareMatch(board.cells[column + 1][landed], number)) {
        gone[column + 1][landed] = true, ++found;
    }
    if (found == 0) return outcome;
    gone[column][landed] = true;
    // The shot tile goes too: two matching neighbours remove 3 tiles, worth 9 points at multiplier
    // 3.
    outcome.landingRemoved = outcome.tilesRemoved = found + 1;
    outcome.points = (found + 1) * multiplier;
    bool moved = BareCompact(board, gone);
    while (moved) {
        const int check = ++outcome.boardChecks;
        // Marks are collected over the whole board before anything is removed, so a tile in two
        // pairs counts once: 5, 5, 5 in a column gives 3, not 4. Looking right and below meets
        // each pair of neighbours once.
        bool pairs[9][9] = {};
        int count = 0;
        for (int c = 0; c < 9; ++c) {
            for (int row = 0; row < board.counts[c]; ++row) {
                const int tile = board.cells[c][row];
                const bool right = c < 8 && row < board.counts[c + 1] && BareMatch(tile, board.cells[c + 1][row]);
                const bool below = row + 1 < board.counts[c] && BareMatch(tile, board.cells[c][row + 1]);
                if (right) pairs[c + 1][row] = true;
                if (below) pairs[c][row + 1] = true;
                if (right || below) pairs[c][row] = true;
            }
        }
        for (int c = 0; c < 9; ++c) {
            for (int row = 0; row < 9; ++row) count += pairs[c][row];
        }
        outcome.tilesRemoved += count;
        // Later checks pay more: four tiles at check 1 and multiplier 3 give 4 * 2 * 2 * 3 = 48
        // points, at check 2 they give 108.
        outcome.points += count * (check + 1) * (check + 1) * multiplier;
        // A check that finds no pair moves nothing and ends the loop, but has already been counted
        // in boardChecks.
        moved = BareCompact(board, pairs);
    }
    return outcome;
}

BareBoard Bare(const Board& board) {
    BareBoard bare{};
    for (int c = 0; c < 9; ++c) {
        bare.counts[c] = board.Count(c);
        for (int row = 0; row < board.Count(c); ++row) bare.cells[c][row] = board.At(c, row);
    }
    return bare;
}

// Compares what a turn reports, field by field; a field added to TurnOutcome is covered only once
// it is named here.
bool SameOutcome(const TurnOutcome& a, const TurnOutcome& b) {
    return a.fired == b.fired && a.landingRemoved == b.landingRemoved && a.boardChecks == b.boardChecks &&
           a.tilesRemoved == b.tilesRemoved && a.points == b.points;
}

// The game's turn, on copies of the played boards.
void TurnPlay(benchmark::State& state) {
    const std::vector<Shot> shots = PlayedShots();
    // Before any timing, both versions play all the shots and must agree, since the floor means
    // something only if it does the same work.
    for (const Shot& shot : shots) {
        Board board = shot.board;
        BareBoard bare = Bare(shot.board);
        if (!SameOutcome(Turn::Play(board, shot.column, shot.number, 3), BareTurn(bare, shot.column, shot.number, 3))) {
            state.SkipWithError("the floor does not play the game's turn");
            return;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        // A turn changes its board, so each iteration needs a fresh copy; the copy is timed here
        // and in the floor alike.
        Board board = shots[next].board;
        benchmark::DoNotOptimize(Turn::Play(board, shots[next].column, shots[next].number, 3));
        benchmark::DoNotOptimize(board);
        next = (next + 1) % shots.size();
    }
    state.SetLabel("a turn, board copy included");
}
BENCHMARK(TurnPlay)->Unit(benchmark::kNanosecond);

// The floor of that figure: the hand-written loop on copies of the same boards.
void TurnPlayFloor(benchmark::State& state) {
    const std::vector<Shot> shots = PlayedShots();
    std::vector<BareBoard> boards;
    // Converted ahead of the loop, so the floor is charged for copying a plain array and not for
    // the conversion.
    for (const Shot& shot : shots) boards.push_back(Bare(shot.board));
    std::size_t next = 0;
    for (auto _ : state) {
        BareBoard board = boards[next];
        benchmark::DoNotOptimize(BareTurn(board, shots[next].column, shots[next].number, 3));
        benchmark::DoNotOptimize(board);
        next = (next + 1) % shots.size();
    }
    state.SetLabel("hand-written 9x9 loop, board copy included");
}
BENCHMARK(TurnPlayFloor)->Unit(benchmark::kNanosecond);

namespace Rules = Src::Framework::GameBoard::Rules;

// What a player waits for after pressing Hint: every shipped level from its start, with the chooser
// after the preset numbers, one hint after the other.
void HintFromEveryShippedLevelStart(benchmark::State& state) {
    const std::vector<SolvableLevel> levels = ShippedLevels();
    double slowest = 0;
    for (auto _ : state) {
        for (const SolvableLevel& level : levels) {
            Rules::HintPosition position{level.board, level.presetNumbers, level.remainingMoves, Rules::NumberChooser{}};
            const Rules::Hint hint = Rules::HintSearch::Find(position);
            // Counts positions, not time: the largest search among the levels.
            slowest = std::max(slowest, static_cast<double>(hint.positions));
            benchmark::DoNotOptimize(hint.column);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["most_positions"] = slowest;
}
BENCHMARK(HintFromEveryShippedLevelStart)->Unit(benchmark::kMillisecond);

// The longest a hint can take: a search that spends its whole budget without an answer.
void HintThatSpendsItsBudget(benchmark::State& state) {
    Rules::HintPosition position{*Rules::Board::FromEncoded("123456789;987654321;192837465;564738291;135792468;"),
                                 {5, 2, 5}, 40, Rules::NumberChooser{}};
    double positions = 0;
    for (auto _ : state) {
        const Rules::Hint hint = Rules::HintSearch::Find(position);
        positions = static_cast<double>(hint.positions);
        // An answer would end the search early and the time would no longer be that of a spent
        // budget, so the run is reported as an error.
        if (hint.verdict != Rules::HintVerdict::NotFound) state.SkipWithError("the search found an answer");
    }
    state.counters["positions"] = positions;
}
BENCHMARK(HintThatSpendsItsBudget)->Unit(benchmark::kMillisecond);

}  // namespace
