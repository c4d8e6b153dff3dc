/*
 * Measures levels and reports the figures, either as text lines or as a folder of pictures and a
 * page. Both ways start in ReadLists, which joins the lists into one array, and go on to Measure,
 * which describes each level in list order and then searches the playable ones on several threads.
 * Run also loads stored figures beforehand, saves the new ones and then writes the sheets, chart,
 * strips and page from the same entries. The order of the entries is the order of the list,
 * whichever thread finishes first.
 */
#include "LevelReport.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"
#include "Framework/GameBoard/Rules/Board.h"
#include "ContactSheet.h"
#include "DifficultyChart.h"
#include "DifficultyCurve.h"
#include "DifficultyMeter.h"
#include "LevelListFile.h"
#include "LevelValidator.h"
#include "ReportPage.h"
#include "ReportText.h"
#include "SolveCommand.h"
#include "StoredFigures.h"
#include "WinStrip.h"

namespace Tools::Levels {

namespace {

using Engine::Storage::BoundedJson;

// Gives 0 for a missing member, a non-integer or a level that is no object, so a caller cannot
// tell these from a real 0.
int WholeNumber(const nlohmann::ordered_json& level, const char* member) {
    if (!level.is_object() || !level.contains(member) || !level[member].is_number_integer()) return 0;
    return level[member].get<int>();
}

// The levelNo of the first level when the list numbers its levels one after another from it, as the
// game's lists do; else 0, and levels are numbered by their place.
int FirstLevelNo(const nlohmann::ordered_json& levels) {
    if (levels.empty()) return 0;
    const int first = WholeNumber(levels[0], "levelNo");
    // The upper limit leaves room to add a position to the first number without leaving the range
    // of int.
    if (first < 0 || first > 1'000'000) return 0;
    // One break in the sequence rejects the numbering for the whole list: 7, 8, 10 fails at
    // position 2, where 9 is expected. The comparison is made in long long, so a levelNo too large
    // for int, cut short by WholeNumber, does not match either.
    for (std::size_t position = 0; position < levels.size(); ++position) {
        const auto& level = levels[position];
        if (!level.is_object() || !level.contains("levelNo") || !level["levelNo"].is_number_integer() ||
            level["levelNo"].get<long long>() != first + static_cast<long long>(position)) {
            return 0;
        }
    }
    return first;
}

// What the list says about a level, and why the game could not play it; no search yet.
ReportEntry Describe(const nlohmann::ordered_json& level, std::size_t position, int firstLevelNo) {
    ReportEntry entry;
    entry.position = position;
    entry.level = BoundedJson::Value(level);
    // The shown number is one above the levelNo. In a list that starts at levelNo 20, the level at
    // position 2 gets number 23, and IsBreather is asked about 22.
    entry.number = firstLevelNo + static_cast<int>(position) + 1;
    entry.breather = DifficultyCurve::IsBreather(static_cast<std::size_t>(entry.number - 1));
    // The validator takes a list, so the level is wrapped in an array of one. Only the first
    // problem is kept, and returning here keeps the typed reads below away from members of the
    // wrong type.
    const auto problems = LevelValidator(1).Validate(BoundedJson::Value(nlohmann::ordered_json::array({level})));
    if (!problems.empty()) {
        entry.problem = problems.front().message;
        return entry;
    }
    entry.levelNo = WholeNumber(level, "levelNo");
    entry.moves = WholeNumber(level, "remainingMoves");
    entry.presets = static_cast<int>(level.value("presetNumbers", std::vector<int>{}).size());
    const auto board = Src::Framework::GameBoard::Rules::Board::FromEncoded(level.value("encodedLevel", std::string()));
    if (!board) {
        entry.problem = "encodedLevel: not a board";
        return entry;
    }
    entry.tiles = board->TileCount();
    return entry;
}

// Fills in the solver's result, the difficulty and the time both took together. The board is used
// without a test because Describe has already decoded the same string, and turned down the level
// if that failed. It writes to its own entry alone, which lets several threads run it at once.
void Search(ReportEntry& entry, const ReportOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const nlohmann::ordered_json& level = BoundedJson::Node(entry.level);
    const std::vector<int> presets = level.value("presetNumbers", std::vector<int>{});
    const auto board = Src::Framework::GameBoard::Rules::Board::FromEncoded(level.value("encodedLevel", std::string()));
    entry.solved = LevelSolver(options.solverBudget).Solve(*board, presets, entry.moves);
    entry.difficulty = DifficultyMeter(options.games).Measure(*board, presets, entry.moves);
    entry.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Names the settings the figures depend on: the number of games and the solver's budget. Run gives
// the same text to the store it loads and to the one it saves.
std::string Method(const ReportOptions& options) {
    return DifficultyMeter::Version(options.games) + "; solver " + std::to_string(options.solverBudget);
}

// The cores this process may run on (a taskset or a container may allow fewer than the machine has).
int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // When the call fails, the machine's thread count is used instead; that may be reported as 0,
    // hence the floor of 1.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

// Zero or a negative `jobs` means one per usable core. With 16 cores, 0 jobs and 5 levels the
// answer is 5; 200 jobs for 1000 levels are cut to MostJobs, 64. No levels still gives 1, the
// calling thread.
int LevelReport::JobsFor(int jobs, std::size_t levels) {
    const int cores = UsableCores();
    const int wanted = jobs > 0 ? jobs : cores;
    return std::clamp(std::min(wanted, static_cast<int>(std::max<std::size_t>(levels, 1))), 1, MostJobs);
}

std::vector<ReportEntry> LevelReport::Measure(const Engine::Storage::JsonView& list, const ReportOptions& options,
                                              const StoredFigures* stored, std::ostream* progress) {
    const nlohmann::ordered_json& levels = BoundedJson::Node(list);
    std::vector<ReportEntry> entries;
    std::vector<std::size_t> toSearch;
    const int firstLevelNo = FirstLevelNo(levels);
    for (std::size_t position = 0; position < levels.size(); ++position) {
        entries.push_back(Describe(levels[position], position, firstLevelNo));
        ReportEntry& entry = entries.back();
        // The store is asked only about playable levels, and a level it fills is left out of the
        // search.
        if (entry.Playable() && !(stored && stored->Fill(entry))) toSearch.push_back(position);
    }
    // From here on `entries` must not grow, since the threads hold references into it. Each takes
    // the next free index from the atomic counter, so no level is measured twice and a slow level
    // holds up only its own thread.
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    std::size_t done = 0;
    auto work = [&] {
        for (std::size_t index = next++; index < toSearch.size(); index = next++) {
            Search(entries[toSearch[index]], options);
            if (!progress) continue;
            // Guards both the counter `done` and the stream, so that progress lines do not mix and
            // the count rises in order.
            const std::lock_guard<std::mutex> hold(progressLock);
            *progress << "\rmeasured " << ++done << " of " << toSearch.size() << " levels" << std::flush;
        }
    };
    std::vector<std::thread> workers;
    const int jobs = JobsFor(options.jobs, toSearch.size());
    // Counts from 1 because the calling thread works too: 4 jobs start 3 threads.
    for (int job = 1; job < jobs; ++job) workers.emplace_back(work);
    work();
    // All workers must end before the return, as they use local variables of this function.
    for (std::thread& worker : workers) worker.join();
    if (progress && !toSearch.empty()) *progress << "\n";
    return entries;
}

std::optional<Engine::Storage::JsonValue> LevelReport::ReadLists(const std::vector<std::string>& paths, std::ostream& err) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const std::string& path : paths) {
        std::string problem;
        const auto read = LevelListFile::Read(path, problem);
        if (!read) {
            err << path << ": " << problem << "\n";
            return std::nullopt;
        }
        const nlohmann::ordered_json& list = BoundedJson::Node(*read);
        // Checked before the list is appended, against the sum so far: 6000 levels followed by
        // 5000 are refused as 11000, although each list alone would fit.
        if (levels.size() + list.size() > MostLevels) {
            err << path << ": " << levels.size() + list.size() << " levels; a report takes at most " << MostLevels
                << ", as many as the game keeps\n";
            return std::nullopt;
        }
        for (const auto& level : list) levels.push_back(level);
    }
    return BoundedJson::Value(std::move(levels));
}

int LevelReport::PrintDifficulty(const ReportOptions& options, std::ostream& out, std::ostream& err) {
    const auto levels = ReadLists(options.paths, err);
    if (!levels) return 2;
    const std::string path = options.paths.empty() ? std::string() : options.paths.front();
    // No store is passed, so each playable level is measured afresh.
    const std::vector<ReportEntry> entries = Measure(*levels, options);
    bool lost = false;
    bool unknown = false;
    for (const ReportEntry& entry : entries) {
        out << entry.position << ": ";
        if (!entry.Playable()) {
            // A level the game cannot play is no level to measure: the list is unusable as it is.
            err << path << ": levels[" << entry.position << "]: " << entry.problem << "\n";
            out << "cannot be played\n";
            return 2;
        }
        const LevelDifficulty& difficulty = entry.difficulty;
        out << "difficulty " << difficulty.sensible.Text() << " (sensible player wins "
            << ReportText::Figure(difficulty.sensible.WinChance(), "%.3g") << ")  random player "
            << difficulty.random.Text() << " (wins " << ReportText::Figure(difficulty.random.WinChance(), "%.3g")
            << ")  spare moves " << entry.SpareMoves() << "  ";
        lost = lost || entry.solved.verdict == SolveVerdict::Lost;
        unknown = unknown || entry.solved.verdict == SolveVerdict::Unknown;
        if (entry.solved.verdict == SolveVerdict::Won) {
            out << "shortest win with the presets " << entry.solved.shots.size() << ": "
                << ReportText::Shots(entry.solved.shots) << "\n";
        } else {
            // The solver's own words, as `solve` prints them.
            const std::string line = SolveCommand::ResultLine(entry.position, entry.solved);
            // Cuts off everything up to the first ": ", because the position has already been
            // printed at the start of this line.
            out << line.substr(line.find(": ") + 2) << "\n";
        }
    }
    // A lost level outweighs an unknown one: a list with both exits with 1, not 3.
    return lost ? 1 : unknown ? 3 : 0;
}

// Whether the level list is one of the files a report writes into `folder`: the page, the curve, a
// sheet of levels, the stored figures, or anything in the folder of level pictures.
bool LevelReport::WouldWriteOver(const std::string& path, const std::string& folder) {
    const std::filesystem::path input(path);
    // A bare file name has an empty parent path, which names no directory to compare; "." stands
    // for the current one.
    const std::filesystem::path parent = input.has_parent_path() ? input.parent_path() : ".";
    std::error_code error;
    // Compares the directories themselves, not their spelling, so a relative path or a symbolic
    // link to the same folder is recognised. If the picture folder does not exist yet, this is no
    // match and the check goes on.
    if (std::filesystem::equivalent(parent, std::filesystem::path(folder) / PictureFolder, error) && !error) return true;
    if (!std::filesystem::equivalent(parent, folder, error) || error) return false;
    const std::string name = input.filename().string();
    // Ten characters is the length of "levels.png", the shortest sheet name. "levels-2.png"
    // matches as well, and so does any other name that starts with "levels" and ends in ".png".
    const bool sheet = name.rfind("levels", 0) == 0 && name.size() >= 10 && name.substr(name.size() - 4) == ".png";
    return sheet || name == "difficulty.png" || name == "index.html" || name == StoredFigures::FileName;
}

int LevelReport::Run(const ReportOptions& options, std::ostream& out, std::ostream& err) {
    const auto levels = ReadLists(options.paths, err);
    if (!levels) return 2;
    std::string problem;
    std::error_code failed;
    std::filesystem::create_directories(options.folder, failed);
    if (failed || !std::filesystem::is_directory(options.folder)) {
        err << options.folder << ": cannot make the report folder\n";
        return 1;
    }
    // Comes after the folder is made, because the comparison needs directories that exist, and
    // before the first file is written into it.
    for (const std::string& path : options.paths) {
        if (WouldWriteOver(path, options.folder)) {
            err << path << ": the report would be written over its own level list; choose another --out folder\n";
            return 2;
        }
    }
    const std::filesystem::path base(options.folder);
    StoredFigures stored(Method(options));
    if (options.reuse) stored.Load(base);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<ReportEntry> entries = Measure(*levels, options, &stored, options.progress ? &err : nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A fresh store that is not loaded from the folder, so it receives the entries of this run
    // only, both measured and reused.
    StoredFigures kept(Method(options));
    int reused = 0;
    for (const ReportEntry& entry : entries) {
        kept.Keep(entry);
        reused += entry.reused;
    }
    // Saved ahead of the drawing, so a picture that fails later does not cost the measurements. A
    // failed save is reported but does not stop the report.
    if (!kept.Save(base)) err << (base / StoredFigures::FileName).string() << ": cannot store the figures\n";

    std::string title;
    for (const std::string& path : options.paths) {
        title += (title.empty() ? "" : " + ") + std::filesystem::path(path).filename().string();
    }
    const std::vector<std::string> pages = ContactSheet::Write(entries, title, base, problem);
    if (pages.empty()) {
        err << problem << "\n";
        return 1;
    }
    // Each file is written whole or not at all; the first that cannot be is named in one line.
    if (!DifficultyChart::Write(entries, "Difficulty over " + title, base / "difficulty.png", problem)) {
        err << problem << "\n";
        return 1;
    }
    std::filesystem::create_directories(base / PictureFolder, failed);
    for (const ReportEntry& entry : entries) {
        if (!entry.Playable()) continue;
        if (!WinStrip::Write(entry, base / PictureFolder / WinStrip::FileName(entry), problem)) {
            err << problem << "\n";
            return 1;
        }
    }
    if (!ReportPage::Write(entries, title, pages, "difficulty.png", PictureFolder, base / "index.html", problem)) {
        err << problem << "\n";
        return 1;
    }
    int unwon = 0;
    for (const ReportEntry& entry : entries) unwon += !entry.Won();
    out << (base / "index.html").string() << ": " << entries.size() << " levels on " << pages.size()
        << (pages.size() == 1 ? " page" : " pages");
    if (unwon > 0) out << ", " << unwon << " without a known win (red)";
    int measured = 0;
    // Counts the levels really searched in this run; unplayable and reused ones are left out.
    for (const ReportEntry& entry : entries) measured += entry.Playable() && !entry.reused;
    out << "; " << measured << " measured in " << ReportText::Figure(seconds)
        << " s with " << JobsFor(options.jobs, entries.size()) << " jobs";
    if (reused > 0) out << ", " << reused << " unchanged and taken from the last report";
    out << "\n";
    return 0;
}

}  // namespace Tools::Levels
