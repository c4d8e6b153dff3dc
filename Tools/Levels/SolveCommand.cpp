/*
 * Reads a level list, turns each level into solver input and prints one result line per level. Run
 * calls ReadLevel on the whole list first and stops if any level fails; only then does it search,
 * passing each result through ResultLine and noting lost and unknown verdicts for the exit code.
 * Results go to `out`, and reasons for not reading a list or level go to `err`.
 */
#include "SolveCommand.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"
#include "LevelListFile.h"

namespace Tools::Levels {

namespace {

// A number written as 5.0 is refused too, since the parser stores it as floating point. The range
// check keeps a value such as 3000000000 from being cut down by the later get<int>().
bool IsWholeNumber(const nlohmann::ordered_json& value) {
    return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

}  // namespace

// On failure `problem` holds a phrase that reads on from "levels[N] ", which Run prints before it;
// on success it is left untouched.
std::optional<SolvableLevel> SolveCommand::ReadLevel(const Engine::Storage::JsonView& view, std::string& problem) {
    const nlohmann::ordered_json& level = Engine::Storage::BoundedJson::Node(view);
    if (!level.is_object()) {
        problem = "is not a level object";
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a const object must not be used with a key
    // that is absent.
    if (!level.contains("encodedLevel") || !level["encodedLevel"].is_string()) {
        problem = "needs \"encodedLevel\" as a string";
        return std::nullopt;
    }
    SolvableLevel solvable;
    const std::optional<Board> board = Board::FromEncoded(level["encodedLevel"].get<std::string>());
    if (!board) {
        problem = "\"encodedLevel\" is no board of nine by nine cells (digits, \"x\", \";\", no tile below an empty cell)";
        return std::nullopt;
    }
    solvable.board = *board;
    // Without this member the moves stay at 0, which leaves no shots to search however many
    // presets there are.
    if (level.contains("remainingMoves")) {
        if (!IsWholeNumber(level["remainingMoves"])) {
            problem = "\"remainingMoves\" must be a whole number";
            return std::nullopt;
        }
        solvable.remainingMoves = level["remainingMoves"].get<int>();
    }
    if (level.contains("presetNumbers")) {
        const auto& presets = level["presetNumbers"];
        if (!presets.is_array()) {
            problem = "\"presetNumbers\" must be a list of digits";
            return std::nullopt;
        }
        for (const auto& number : presets) {
            if (!number.is_number_integer() || number < 0 || number > 9) {
                problem = "\"presetNumbers\" must hold only digits 0 to 9, not " + number.dump();
                return std::nullopt;
            }
            solvable.presetNumbers.push_back(number.get<int>());
        }
    }
    // A shot needs both a preset number and a move, so 12 presets with 5 moves make 5 shots.
    // Negative moves are raised to 0 first; converted directly to std::size_t they would become
    // huge and the preset count would win the comparison.
    const std::size_t shots = std::min<std::size_t>(solvable.presetNumbers.size(),
                                                    static_cast<std::size_t>(std::max(0, solvable.remainingMoves)));
    if (shots > static_cast<std::size_t>(LevelSolver::MaxShots)) {
        problem = "has " + std::to_string(shots) + " shots to search; at most " +
                  std::to_string(LevelSolver::MaxShots) + " can be";
        return std::nullopt;
    }
    return solvable;
}

std::string SolveCommand::ResultLine(std::size_t position, const SolveResult& result) {
    std::string line = std::to_string(position) + ": ";
    switch (result.verdict) {
    case SolveVerdict::Won:
        // Commas go before every shot but the first. A win with no shots leaves just the position,
        // colon and space.
        for (std::size_t shot = 0; shot < result.shots.size(); ++shot) {
            line += (shot ? "," : "") + std::to_string(result.shots[shot]);
        }
        break;
    case SolveVerdict::Lost:
        line += "no win with the preset numbers";
        break;
    case SolveVerdict::Unknown:
        line += "unknown after " + std::to_string(result.positions) + " positions";
        break;
    }
    return line;
}

int SolveCommand::Run(const std::string& path, std::uint64_t budget, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) {
        err << path << ": " << problem << "\n";
        return Unreadable;
    }
    // Every level is read before any is solved, so a broken list costs no search time.
    std::vector<SolvableLevel> solvable;
    // Reading goes on after a bad level, so one run reports all of them.
    bool readable = true;
    const std::vector<Engine::Storage::JsonView> list = levels->Elements();
    for (std::size_t position = 0; position < list.size(); ++position) {
        const auto level = ReadLevel(list[position], problem);
        if (!level) {
            err << path << ": levels[" << position << "] " << problem << "\n";
            readable = false;
            continue;
        }
        solvable.push_back(*level);
    }
    // Past this point no level was skipped, so an index into `solvable` is also the level's
    // position in the list, which the result lines rely on.
    if (!readable) return Unreadable;

    LevelSolver solver(budget);
    bool someLost = false;
    bool someUnknown = false;
    for (std::size_t position = 0; position < solvable.size(); ++position) {
        const SolvableLevel& level = solvable[position];
        const SolveResult result = solver.Solve(level.board, level.presetNumbers, level.remainingMoves);
        someLost = someLost || result.verdict == SolveVerdict::Lost;
        someUnknown = someUnknown || result.verdict == SolveVerdict::Unknown;
        // Flushed line by line, so each result can be seen while the next level is still being
        // searched.
        out << ResultLine(position, result) << "\n" << std::flush;
    }
    // A proven loss outranks an unknown: one lost level among several unknown ones still gives
    // SomeLost.
    if (someLost) return SomeLost;
    return someUnknown ? SomeUnknown : AllWon;
}

}  // namespace Tools::Levels
