#include "LevelReport.h"

#include <cstdio>
#include <filesystem>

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

namespace Tools::Levels {

namespace {

int WholeNumber(const nlohmann::ordered_json& level, const char* member) {
    if (!level.is_object() || !level.contains(member) || !level[member].is_number_integer()) return 0;
    return level[member].get<int>();
}

ReportEntry MeasureOne(const nlohmann::ordered_json& level, std::size_t position, std::uint64_t budget) {
    ReportEntry entry;
    entry.position = position;
    entry.level = level;
    entry.breather = DifficultyCurve::IsBreather(position);
    const auto problems = LevelValidator(1).Validate(nlohmann::ordered_json::array({level}));
    if (!problems.empty()) {
        entry.problem = problems.front().message;
        return entry;
    }
    entry.levelNo = WholeNumber(level, "levelNo");
    entry.moves = WholeNumber(level, "remainingMoves");
    const std::vector<int> presets = level.value("presetNumbers", std::vector<int>{});
    entry.presets = static_cast<int>(presets.size());
    const auto board = Src::Framework::GameBoard::Rules::Board::FromEncoded(level.value("encodedLevel", std::string()));
    if (!board) {
        entry.problem = "encodedLevel: not a board";
        return entry;
    }
    entry.tiles = board->TileCount();
    entry.solved = LevelSolver().Solve(*board, presets, entry.moves);
    if (entry.solved.verdict == SolveVerdict::Won) entry.difficulty = DifficultyMeter(budget).Measure(*board, presets, entry.moves);
    return entry;
}

}  // namespace

std::vector<ReportEntry> LevelReport::Measure(const nlohmann::ordered_json& levels, std::uint64_t budget) {
    std::vector<ReportEntry> entries;
    for (std::size_t position = 0; position < levels.size(); ++position) {
        entries.push_back(MeasureOne(levels[position], position, budget));
    }
    return entries;
}

int LevelReport::PrintDifficulty(const std::string& path, std::uint64_t budget, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) {
        err << path << ": " << problem << "\n";
        return 2;
    }
    bool lost = false;
    bool unknown = false;
    for (std::size_t position = 0; position < levels->size(); ++position) {
        const ReportEntry entry = MeasureOne((*levels)[position], position, budget);
        out << position << ": ";
        if (!entry.Playable()) {
            // A level the game cannot play is no level to measure: the list is unusable as it is.
            err << path << ": levels[" << position << "]: " << entry.problem << "\n";
            out << "cannot be played\n";
            return 2;
        }
        const LevelDifficulty& difficulty = entry.difficulty;
        if (entry.solved.verdict != SolveVerdict::Won) {
            lost = lost || entry.solved.verdict == SolveVerdict::Lost;
            unknown = unknown || entry.solved.verdict == SolveVerdict::Unknown;
            // The solver's own words, as `solve` prints them.
            const std::string line = SolveCommand::ResultLine(position, entry.solved);
            out << line.substr(line.find(": ") + 2) << "\n";
            continue;
        }
        switch (difficulty.verdict) {
            case LevelDifficulty::Verdict::Won:
                out << "difficulty " << ReportText::Figure(*difficulty.Score()) << "  win chance " << ReportText::Figure(difficulty.winChance, "%.3g")
                    << "  first shots that win " << difficulty.winningFirstShots << " of " << difficulty.openFirstShots
                    << "  shortest win " << difficulty.shortestWin.size() << ": " << ReportText::Shots(difficulty.shortestWin) << "\n";
                break;
            case LevelDifficulty::Verdict::Lost:
                lost = true;
                out << "no win with the preset numbers\n";
                break;
            case LevelDifficulty::Verdict::Unknown:
                unknown = true;
                out << "won by " << ReportText::Shots(entry.solved.shots) << ", difficulty unknown after " << difficulty.positions
                    << " positions\n";
                break;
        }
    }
    return lost ? 1 : unknown ? 3 : 0;
}

int LevelReport::Run(const std::string& path, const std::string& folder, std::uint64_t budget, std::ostream& out,
                     std::ostream& err) {
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) {
        err << path << ": " << problem << "\n";
        return 2;
    }
    if (levels->size() > MostLevels) {
        err << path << ": " << levels->size() << " levels; a report takes at most " << MostLevels
            << ", as many as the game keeps\n";
        return 2;
    }
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed || !std::filesystem::is_directory(folder)) {
        err << folder << ": cannot make the report folder\n";
        return 1;
    }
    const std::vector<ReportEntry> entries = Measure(*levels, budget);
    const std::string title = std::filesystem::path(path).filename().string();
    const std::vector<std::string> pages = ContactSheet::Write(entries, title, folder, problem);
    if (pages.empty()) {
        err << problem << "\n";
        return 1;
    }
    const std::filesystem::path base(folder);
    if (!DifficultyChart::Write(entries, "Difficulty over " + title, base / "difficulty.png")) {
        err << (base / "difficulty.png").string() << ": cannot write the difficulty curve\n";
        return 1;
    }
    if (!ReportPage::Write(entries, title, pages, "difficulty.png", base / "index.html")) {
        err << (base / "index.html").string() << ": cannot write the page\n";
        return 1;
    }
    int unwon = 0;
    for (const ReportEntry& entry : entries) unwon += !entry.Won();
    out << (base / "index.html").string() << ": " << entries.size() << " levels on " << pages.size()
        << (pages.size() == 1 ? " page" : " pages");
    if (unwon > 0) out << ", " << unwon << " without a known win (red)";
    out << "\n";
    return 0;
}

}  // namespace Tools::Levels
