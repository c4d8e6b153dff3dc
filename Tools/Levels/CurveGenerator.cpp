/*
 * Makes a run of levels along a planned line of difficulty and prints it as JSON. Generate hands
 * the places to worker threads, and each place tries random boards and keeps the one measured
 * closest to its target. After the threads are joined, the levels are sorted and Print numbers
 * them by where they then stand. The workers write results and notes without a lock because each
 * place has its own slot; the next place is an atomic counter, and progress is logged under a
 * mutex.
 */
#include "CurveGenerator.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "Framework/GameBoard/Rules/Board.h"
#include "DifficultyCurve.h"
#include "DifficultyMeter.h"
#include "ReportText.h"

namespace Tools::Levels {

namespace {

using Src::Framework::GameBoard::Rules::Board;

// Runs from 0 at the first place to 1 at the last: index 2 of 5 gives 2 / 4 = 0.5. A single place
// gets 0 and so the easiest and smallest end of the plan.
double Share(int index, int count) { return count > 1 ? static_cast<double>(index) / (count - 1) : 0.0; }

// Breathers follow the position in the game's list, not in this run: with firstPosition 20, index
// 9 asks about position 29.
bool IsBreatherAt(const CurvePlan& plan, int index) {
    return DifficultyCurve::IsBreather(static_cast<std::size_t>(plan.firstPosition + index));
}

}  // namespace

// From 10 to 50 over five places, index 2 aims at 10 + 40 * 0.5 = 30. A breather there with a drop
// of 10 aims at 20, and no target falls below 0.
double CurveGenerator::TargetAt(int index) const {
    const double target = plan.easiest + (plan.hardest - plan.easiest) * Share(index, plan.count);
    return IsBreatherAt(plan, index) ? std::max(0.0, target - plan.breatherDrop) : target;
}

int CurveGenerator::TilesAt(int index) const {
    const double tiles = plan.fewestTiles + (plan.mostTiles - plan.fewestTiles) * Share(index, plan.count);
    // A breather planned at 30 tiles gets 20.
    const double sized = IsBreatherAt(plan, index) ? tiles * 2.0 / 3.0 : tiles;
    return std::clamp(static_cast<int>(std::lround(sized)), 2, Board::FullTileCount - 9);
}

std::optional<CurveLevel> CurveGenerator::MakeLevel(int index, std::string& note) const {
    // The factor keeps the seeds of different plans apart: places of seeds 1 and 2 could only meet
    // in runs longer than 1000003 places. Unsigned overflow just wraps.
    LevelGenerator generator(plan.seed * 1000003u + static_cast<std::uint32_t>(index));
    const double target = TargetAt(index);
    const bool breather = IsBreatherAt(plan, index);
    std::optional<CurveLevel> closest;
    // When no board of the planned size plays out into a level that may stand here (a breather that
    // came out too hard, say), smaller boards with fewer numbers are tried.
    for (int round = 0; round < 4 && !closest; ++round) {
        // Each round takes a fifth off the planned size: 30 tiles become 24, 18 and 12. A later
        // round starts only while nothing has been kept, so even a level outside the tolerance
        // ends the shrinking.
        const int tiles = std::max(2, TilesAt(index) - round * TilesAt(index) / 5);
        const int presets = std::max(2, plan.mostPresets - round);
        // Taller columns as boards fill up, so dense boards hang deep enough for chains.
        const int maxHeight = std::clamp(2 + tiles / 7, 2, Board::RowCount - 1);
        // Most random boards do not play out into a win, and those cost next to nothing; the attempts
        // count the boards that did and were measured.
        const long long boardsAtMost = static_cast<long long>(plan.attempts) * 500;
        // Counted afresh in each round. With 60 attempts a round draws at most 30000 boards and
        // measures at most 60.
        int measuredBoards = 0;
        for (long long board = 0; board < boardsAtMost && measuredBoards < plan.attempts; ++board) {
            auto candidate = generator.Candidate(tiles, maxHeight, presets);
            if (!candidate) continue;
            const std::optional<Board> start = Board::FromEncoded(candidate->encodedLevel);
            // A candidate that does not read back as a board is passed over without using up an
            // attempt.
            if (!start) continue;
            // Spare moves keep early levels forgiving; the meter plays them with the chooser's numbers.
            const int spare = static_cast<int>(std::lround(2.0 * (1.0 - Share(index, plan.count))));
            // Has to be set before measuring, which plays with this number of moves. Over five
            // places the spare moves are 2, 2, 1, 1 and 0, as halves round up.
            candidate->remainingMoves = static_cast<int>(candidate->presetNumbers.size()) + spare;
            ++measuredBoards;
            const LevelDifficulty measured =
                DifficultyMeter(plan.games).Measure(*start, candidate->presetNumbers, candidate->remainingMoves);
            // A level without a score uses up an attempt but is never kept. The sort and Print
            // read the score without asking, so they depend on this check.
            if (!measured.Score()) continue;
            const double miss = std::fabs(*measured.Score() - target);
            // A breather must not come out harder than planned, or it would be no breather.
            const bool allowed = !breather || *measured.Score() <= target + plan.tolerance;
            // Only a strictly smaller miss replaces the kept level, so on a tie the earlier board
            // stays.
            if (allowed && (!closest || miss < std::fabs(*closest->difficulty.Score() - target))) {
                closest = CurveLevel{*candidate, measured, target, miss <= plan.tolerance};
            }
            // Here closest is the board just measured, since an earlier one within the tolerance
            // would already have been returned.
            if (allowed && miss <= plan.tolerance) return closest;
        }
    }
    if (closest) {
        closest->withinTolerance = false;
        note = "place " + std::to_string(index) + " (levelNo " + std::to_string(plan.firstPosition + index) +
               "): closest difficulty " + ReportText::Figure(*closest->difficulty.Score()) + " for the target " +
               ReportText::Figure(target) + ", outside the tolerance of " + ReportText::Figure(plan.tolerance);
    }
    return closest;
}

// Sorts the ordinary levels among their own places and leaves breathers where they are: scores 14,
// 5, 12 with a breather in the middle become 12, 5, 14. Both loops use the same test on the same
// indexes, so next cannot run past the end of ordinary.
void CurveGenerator::SortByDifficulty(std::vector<CurveLevel>& levels) const {
    std::vector<CurveLevel> ordinary;
    for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
        if (!IsBreatherAt(plan, index)) ordinary.push_back(levels[static_cast<std::size_t>(index)]);
    }
    // Equal scores keep their order, so the same plan gives the same list.
    std::stable_sort(ordinary.begin(), ordinary.end(), [](const CurveLevel& a, const CurveLevel& b) {
        return *a.difficulty.Score() < *b.difficulty.Score();
    });
    std::size_t next = 0;
    for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
        // The target moves along with the level, so Print reports a miss against the place the
        // level was made for.
        if (!IsBreatherAt(plan, index)) levels[static_cast<std::size_t>(index)] = ordinary[next++];
    }
}

std::optional<std::vector<CurveLevel>> CurveGenerator::Generate(std::ostream& log) {
    // Sized before the threads start and not resized while they run, which lets them write to
    // different elements at once. A negative count makes no places.
    std::vector<std::optional<CurveLevel>> made(static_cast<std::size_t>(std::max(0, plan.count)));
    std::vector<std::string> notes(made.size());
    std::atomic<int> next{0};
    std::mutex logLock;
    int done = 0;
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread.
        for (int index = next++; index < plan.count; index = next++) {
            made[static_cast<std::size_t>(index)] = MakeLevel(index, notes[static_cast<std::size_t>(index)]);
            // A long run tells how far it has come.
            const std::lock_guard<std::mutex> hold(logLock);
            if (plan.count >= 20 && ++done % 10 == 0) log << done << " of " << plan.count << " levels made\n" << std::flush;
        }
    };
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 jobs start 3 threads.
    for (int job = 1; job < std::clamp(plan.jobs, 1, MostJobs); ++job) workers.emplace_back(work);
    work();
    // Results and notes may be read only after this, when no worker can still be writing.
    for (std::thread& worker : workers) worker.join();

    std::vector<CurveLevel> levels;
    for (std::size_t index = 0; index < made.size(); ++index) {
        if (!notes[index].empty()) log << notes[index] << "\n";
        // One place without a level gives up the whole run, including levels already made.
        if (!made[index]) {
            log << "place " << index << ": no winnable level in " << plan.attempts << " attempts\n";
            return std::nullopt;
        }
        levels.push_back(std::move(*made[index]));
    }
    SortByDifficulty(levels);
    return levels;
}

int CurveGenerator::Print(const CurvePlan& plan, bool withSolutions, std::ostream& out, std::ostream& err) {
    // Progress and notes go to the error stream, so the output stream carries nothing but the
    // JSON.
    const auto levels = CurveGenerator(plan).Generate(err);
    if (!levels) return 1;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    nlohmann::ordered_json solutions = nlohmann::ordered_json::array();
    for (std::size_t index = 0; index < levels->size(); ++index) {
        const CurveLevel& made = (*levels)[index];
        list.push_back({{"encodedLevel", made.level.encodedLevel},
                        {"boardNumber", 0},
                        {"levelNo", plan.firstPosition + static_cast<int>(index)},
                        {"remainingMoves", made.level.remainingMoves},
                        {"presetNumbers", made.level.presetNumbers},
                        {"levelOfHardness", static_cast<int>(std::lround(*made.difficulty.Score() * 10.0))}});
        // Added in the same loop as the level, so solutions[i] belongs to levels[i] after the
        // sort.
        solutions.push_back(made.level.solution);
    }
    nlohmann::ordered_json document = {{"levels", list}};
    if (withSolutions) document["solutions"] = solutions;
    out << document.dump(2) << "\n";
    // The places were named as they missed; the sort has moved them, so name them again where they stand.
    int missed = 0;
    for (std::size_t index = 0; index < levels->size(); ++index) {
        const CurveLevel& made = (*levels)[index];
        if (made.withinTolerance) continue;
        ++missed;
        err << "levels[" << index << "] (levelNo " << plan.firstPosition + static_cast<int>(index) << "): difficulty "
            << ReportText::Figure(*made.difficulty.Score()) << ", more than " << ReportText::Figure(plan.tolerance)
            << " from its target " << ReportText::Figure(made.target) << "\n";
    }
    if (missed > 0) {
        err << missed << " of " << levels->size() << " levels missed their target by more than the tolerance\n";
        return 1;
    }
    return 0;
}

// The numbers may already have changed when this returns false, so callers should use them only
// after true.
bool CurveGenerator::ReadRange(const std::string& text, double& from, double& to) {
    const std::size_t colon = text.find(':');
    try {
        std::size_t used = 0;
        const std::string first = text.substr(0, colon);
        from = std::stod(first, &used);
        // Parsing stops at the first character that is no part of a number, so "12abc" is caught
        // by its unused rest. Text with no number at all throws and ends in the catch.
        if (used != first.size()) return false;
        to = from;
        // Without a colon both ends are equal. The finite test is needed because stod also accepts
        // "inf" and "nan".
        if (colon == std::string::npos) return std::isfinite(from);
        const std::string second = text.substr(colon + 1);
        to = std::stod(second, &used);
        return used == second.size() && std::isfinite(from) && std::isfinite(to);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Tools::Levels
