#include "ReportPage.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ReportText.h"

namespace Tools::Levels {

namespace {

std::string Row(const ReportEntry& entry) {
    const LevelDifficulty& difficulty = entry.difficulty;
    const bool won = entry.Won();
    std::ostringstream row;
    row << "<tr" << (won ? (entry.breather ? " class=\"breather\"" : "") : " class=\"nowin\"") << ">";
    row << "<td>" << entry.position << "</td><td>" << entry.levelNo + 1 << "</td>";
    row << "<td>" << entry.tiles << "</td><td>" << entry.moves << "</td><td>" << entry.presets << "</td>";
    if (!entry.Playable()) {
        row << "<td colspan=\"6\">cannot be played: " << ReportPage::Escape(entry.problem) << "</td>";
    } else {
        const char* verdict = won ? "won" : entry.solved.verdict == SolveVerdict::Lost ? "no win" : "unknown";
        row << "<td>" << verdict << "</td>";
        row << "<td>" << (won ? std::to_string(entry.solved.shots.size()) : "") << "</td>";
        row << "<td class=\"shots\">" << ReportText::Shots(entry.solved.shots) << "</td>";
        row << "<td>" << difficulty.random.Text() << "</td>";
        row << "<td>" << ReportText::Figure(difficulty.sensible.WinChance(), "%.3g") << "</td>";
        row << "<td><b>" << difficulty.sensible.Text() << "</b></td>";
    }
    row << "<td>" << (entry.breather ? "breather" : "") << "</td>";
    row << "<td class=\"board\">" << ReportPage::Escape(entry.level.value("encodedLevel", std::string())) << "</td>";
    row << "</tr>\n";
    return row.str();
}

constexpr const char* Style = R"(<style>
body { background: #12141e; color: #eceff7; font-family: "DejaVu Sans", sans-serif; margin: 24px; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; }
p { color: #969eba; max-width: 70em; }
img { max-width: 100%; border: 1px solid #40486a; }
table { border-collapse: collapse; font-size: 13px; }
th, td { padding: 3px 8px; border-bottom: 1px solid #2c3247; text-align: right; }
th { color: #969eba; position: sticky; top: 0; background: #12141e; }
td.shots, td.board { text-align: left; font-family: "DejaVu Sans Mono", monospace; }
tr.breather td { color: #00aca0; }
tr.nowin td { background: #ff5252; color: #12141e; }
</style>
)";

}  // namespace

std::string ReportPage::Escape(const std::string& text) {
    std::string safe;
    for (const char symbol : text) {
        switch (symbol) {
            case '&': safe += "&amp;"; break;
            case '<': safe += "&lt;"; break;
            case '>': safe += "&gt;"; break;
            case '"': safe += "&quot;"; break;
            case '\'': safe += "&#39;"; break;
            default: safe += symbol;
        }
    }
    return safe;
}

bool ReportPage::Write(const std::vector<ReportEntry>& entries, const std::string& title,
                       const std::vector<std::string>& sheetPages, const std::string& chart,
                       const std::filesystem::path& path) {
    int unwon = 0;
    for (const ReportEntry& entry : entries) unwon += !entry.Won();
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Levels of "
         << Escape(title) << "</title>\n" << Style << "</head><body>\n";
    page << "<h1>" << Escape(title) << ": " << entries.size() << " levels";
    if (unwon > 0) page << ", <span style=\"color:#ff5252\">" << unwon << " without a known win</span>";
    page << "</h1>\n";
    page << "<p>Each level is played through to its last move many times, with the numbers the game hands out "
            "(the preset numbers, then the chooser's), by two kinds of player. The <b>sensible player</b> shoots "
            "where the most tiles clear at once; the <b>random player</b> into any open column. Difficulty is 10 "
            "&times; log<sub>10</sub>(1 / win chance): 0 when every game is won, 10 when one in ten is, 20 one in "
            "a hundred; &gt; means no game was won. The curve is set on the sensible player. Every tenth level "
            "is a breather.</p>\n";
    page << "<h2>Difficulty curve</h2>\n<img src=\"" << Escape(chart) << "\" alt=\"difficulty curve\">\n";
    page << "<h2>Levels</h2>\n";
    for (const std::string& sheet : sheetPages) {
        page << "<p><a href=\"" << Escape(sheet) << "\"><img src=\"" << Escape(sheet) << "\" alt=\"" << Escape(sheet)
             << "\"></a></p>\n";
    }
    page << "<h2>Figures</h2>\n<table>\n<tr><th>position</th><th>level</th><th>tiles</th><th>moves</th>"
            "<th>presets</th><th>verdict</th><th>win in</th><th>shortest win</th><th>random player</th>"
            "<th>sensible wins</th><th>difficulty</th><th></th><th>board</th></tr>\n";
    for (const ReportEntry& entry : entries) page << Row(entry);
    page << "</table>\n</body></html>\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << page.str();
    file.close();
    return static_cast<bool>(file);
}

}  // namespace Tools::Levels
