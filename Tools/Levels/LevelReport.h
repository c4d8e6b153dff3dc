#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ReportEntry.h"
#include "ReportOptions.h"

namespace Tools::Levels {

// `tenshot-levels report`: measures every level of a list and writes, into one folder, the contact
// sheet pages (levels.png, levels-2.png, ...), the difficulty curve (difficulty.png), index.html and
// the figures it measured (figures.json), which the next report of that folder uses again.
class LevelReport {
public:
    // The game's level store keeps no more than this many levels, so a longer list is refused.
    static constexpr std::size_t MostLevels = 10000;
    static constexpr int MostJobs = 64;
    // Where each level's own picture goes, inside the report folder.
    static constexpr const char* PictureFolder = "levels";

    static int Run(const ReportOptions& options, std::ostream& out, std::ostream& err);
    // `tenshot-levels solve --difficulty`: one line per level with its difficulty for both player models
    // and the solver's shortest win. Exit 0 when every level is won by its presets, 1 when some level
    // has no win, 3 when the search stopped on some level, 2 for a list that cannot be read.
    static int PrintDifficulty(const ReportOptions& options, std::ostream& out, std::ostream& err);
    // Every level of a list with its figures, in list order, measured by `jobs` threads at once (0: one
    // per core). `stored` levels are filled from it instead of measured; `progress`, when given, hears
    // how many are done.
    static std::vector<ReportEntry> Measure(const Engine::Storage::JsonView& levels, const ReportOptions& options,
                                            const class StoredFigures* stored = nullptr,
                                            std::ostream* progress = nullptr);
    // The levels of every list, one after another; nothing, and one line on `err`, when a list cannot
    // be read or they are more than MostLevels together.
    static std::optional<Engine::Storage::JsonValue> ReadLists(const std::vector<std::string>& paths, std::ostream& err);
    // The threads a report uses for `jobs` (0: one per core), never more than the levels.
    static int JobsFor(int jobs, std::size_t levels);

private:
    static bool WouldWriteOver(const std::string& path, const std::string& folder);
};

}  // namespace Tools::Levels
