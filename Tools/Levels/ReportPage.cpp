/*
 * Builds one HTML page in memory from the report's entries, then writes it to disk in a single
 * step. Write lays out the heading, the chart, the sheet pictures and a table whose rows come from
 * Row, which puts most of its cells together with Cell. Script and Style are pasted in as they are
 * and rely on the ids, classes and data attributes of the table and its rows, so those names have
 * to change together.
 */
#include "ReportPage.h"

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"
#include "ReportText.h"
#include "WinStrip.h"

namespace Tools::Levels {

namespace {

// Both arguments go into the HTML as they are, so a caller has to escape text that comes from
// outside. Without a sort key the attribute is left out, and the script then sorts by the cell's
// visible text.
std::string Cell(const std::string& text, const std::string& sortKey = "") {
    return "<td" + (sortKey.empty() ? std::string() : " data-sort=\"" + sortKey + "\"") + ">" + text + "</td>";
}

// A figure sorts by its value; a level with no win sorts after every figure.
std::string SortKey(const ModelFigures& figures) {
    // By the page's formula a score of 1000 would take a win chance of 1 in 10^100, far beyond
    // what played games can measure.
    return ReportText::Figure(figures.Score().value_or(1000.0), "%.3f");
}

// Joins the numbers with spaces, as in "3 1 4". A missing member gives an empty text, but value()
// throws when the level is not an object or the member does not convert to a list of integers, so
// levels have to be of that shape even when they cannot be played.
std::string PresetList(const ReportEntry& entry) {
    std::string text;
    for (const int number : Engine::Storage::BoundedJson::Node(entry.level).value("presetNumbers", std::vector<int>{})) {
        text += (text.empty() ? "" : " ") + std::to_string(number);
    }
    return text;
}

std::string Row(const ReportEntry& entry, const std::string& pictureFolder) {
    const LevelDifficulty& difficulty = entry.difficulty;
    const bool won = entry.Won();
    const std::string picture = pictureFolder + "/" + WinStrip::FileName(entry);
    std::ostringstream row;
    // The missing win takes precedence over the breather colour: a breather without a win is
    // marked "nowin", and so is a level that cannot be played, since Won() is false for it. The
    // word "breather" still appears near the end of the row.
    row << "<tr" << (won ? (entry.breather ? " class=\"breather\"" : "") : " class=\"nowin\"") << ">";
    row << Cell(entry.Playable() ? "<a href=\"" + ReportPage::Escape(picture) + "\">" + std::to_string(entry.number) + "</a>"
                                 : std::to_string(entry.number),
                std::to_string(entry.number));
    row << Cell(std::to_string(entry.tiles)) << Cell(std::to_string(entry.moves));
    row << "<td class=\"shots\">" << PresetList(entry) << "</td>" << Cell(std::to_string(entry.SpareMoves()));
    if (!entry.Playable()) {
        // The message spans the nine columns from verdict to seconds that the other branch fills.
        // With five cells before and two after, both kinds of row cover the table's 16 columns; a
        // new figure has to change this span, the other branch and the table head.
        row << "<td colspan=\"9\">cannot be played: " << ReportPage::Escape(entry.problem) << "</td>";
    } else {
        const char* verdict = won ? "won" : entry.solved.verdict == SolveVerdict::Lost ? "no win" : "unknown";
        row << Cell(verdict);
        // A level without a win shows an empty cell but sorts by 999, which puts it behind wins of
        // fewer shots.
        row << Cell(won ? std::to_string(entry.solved.shots.size()) : "", won ? std::to_string(entry.solved.shots.size()) : "999");
        row << "<td class=\"shots\">" << ReportText::Shots(entry.solved.shots) << "</td>";
        row << Cell(difficulty.random.Text(), SortKey(difficulty.random));
        // No sort key is needed, because the script's Number() can read what "%.3g" prints, be it
        // 0.125 or 1e-05.
        row << Cell(ReportText::Figure(difficulty.sensible.WinChance(), "%.3g"));
        row << Cell("<b>" + difficulty.sensible.Text() + "</b>", SortKey(difficulty.sensible));
        row << Cell(std::to_string(entry.solved.positions)) << Cell(std::to_string(entry.Games()));
        // The key keeps six decimals, so 0.0003 and 0.0004 seconds sort apart though both show as
        // 0.000. It also keeps the sorting numeric when " (stored)" follows the figure.
        row << Cell(ReportText::Figure(entry.seconds, "%.3f") + (entry.reused ? " (stored)" : ""),
                    ReportText::Figure(entry.seconds, "%.6f"));
    }
    row << "<td>" << (entry.breather ? "breather" : "") << "</td>";
    // The board text comes from the level list and may hold anything when the level cannot be
    // played, hence the escaping.
    row << "<td class=\"board\">" << ReportPage::Escape(Engine::Storage::BoundedJson::Node(entry.level).value("encodedLevel", std::string())) << "</td>";
    row << "</tr>\n";
    return row.str();
}

// Sorting by a column header (again: the other way) and a filter over the rows' text; the page works
// without it too.
constexpr const char* Script = R"(<script>
const table = document.getElementById("figures");
const body = table.tBodies[0];
const valueOf = (row, column) => {
  const cell = row.cells[column];
  const key = cell ? (cell.dataset.sort ?? cell.textContent) : "";
  const number = Number(key);
  return key !== "" && !Number.isNaN(number) ? number : key;
};
table.tHead.querySelectorAll("th").forEach((header, column) => {
  header.addEventListener("click", () => {
    const down = header.dataset.order !== "up";
    table.tHead.querySelectorAll("th").forEach((other) => delete other.dataset.order);
    header.dataset.order = down ? "up" : "down";
    const rows = Array.from(body.rows);
    rows.sort((a, b) => {
      const x = valueOf(a, column), y = valueOf(b, column);
      const order = typeof x === "number" && typeof y === "number" ? x - y : String(x).localeCompare(String(y));
      return down ? order : -order;
    });
    rows.forEach((row) => body.appendChild(row));
  });
});
document.getElementById("filter").addEventListener("input", (event) => {
  const words = event.target.value.toLowerCase().split(/\s+/).filter((word) => word);
  for (const row of body.rows) {
    const text = row.textContent.toLowerCase();
    row.hidden = !words.every((word) => text.includes(word));
  }
});
</script>
)";

// The raw string matters here: in an ordinary literal the compiler would read the \25 of the CSS
// arrows as an octal escape. The arrows show on the header that carries data-order, which the
// script keeps on the last one clicked.
constexpr const char* Style = R"(<style>
body { background: #12141e; color: #eceff7; font-family: "DejaVu Sans", sans-serif; margin: 24px; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; }
p { color: #969eba; max-width: 70em; }
img { max-width: 100%; border: 1px solid #40486a; }
table { border-collapse: collapse; font-size: 13px; }
th, td { padding: 3px 8px; border-bottom: 1px solid #2c3247; text-align: right; }
th { color: #969eba; position: sticky; top: 0; background: #12141e; cursor: pointer; }
th[data-order="up"]::after { content: " \25B2"; } th[data-order="down"]::after { content: " \25BC"; }
a { color: #ffca57; }
input { background: #21253a; color: #eceff7; border: 1px solid #40486a; padding: 4px 8px; width: 24em; }
td.shots, td.board { text-align: left; font-family: "DejaVu Sans Mono", monospace; white-space: nowrap; }
tr.breather td { color: #00aca0; }
tr.nowin td { background: #ff5252; color: #12141e; }
</style>
)";

}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again. Bytes of
// multi-byte UTF-8 characters match none of the cases and pass through whole, as the page's
// charset expects.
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
                       const std::string& pictureFolder, const std::filesystem::path& path, std::string& problem) {
    int unwon = 0;
    // Each false Won() adds 1, so the count takes in proven losses, unknown verdicts and levels
    // that cannot be played.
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
    // The headings have to stay in the order in which Row writes its cells, because the script
    // sorts by a header's index. The ids "filter" and "figures" are the ones it looks up.
    page << "<h2>Figures</h2>\n<p>Click a heading to sort by it; type to keep only the rows that hold every word "
            "(\"breather\", \"no win\", a board). A level's number opens its picture: its preset numbers and its "
            "shortest win shot by shot, a small board before each shot.</p>\n"
            "<p><input id=\"filter\" type=\"search\" placeholder=\"filter the rows\"></p>\n"
            "<table id=\"figures\">\n<thead><tr><th>level</th><th>tiles</th><th>moves</th><th>preset numbers</th>"
            "<th>spare moves</th><th>verdict</th><th>win in</th><th>shortest win</th><th>random player</th>"
            "<th>sensible wins</th><th>difficulty</th><th>solver positions</th><th>games</th><th>seconds</th>"
            "<th></th><th>board</th></tr></thead>\n<tbody>\n";
    for (const ReportEntry& entry : entries) page << Row(entry, pictureFolder);
    // The script looks up the table and the filter box as soon as it runs, so it has to come after
    // them in the page.
    page << "</tbody></table>\n" << Script << "</body></html>\n";
    try {
        // Whole or not at all: a full disk leaves no half page behind.
        Engine::Storage::AtomicFile::Write(path, page.str(), Engine::Storage::Durability::Unsynced);
    } catch (const Engine::Storage::StorageError& error) {
        // Only storage errors become a message and a false result; any other exception passes on
        // to the caller.
        problem = error.what();
        return false;
    }
    return true;
}

}  // namespace Tools::Levels
