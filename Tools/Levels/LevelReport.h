#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ReportEntry.h"

namespace Tools::Levels {

// `tenshot-levels report`: measures every level of a list and writes, into one folder, the contact
// sheet pages (levels.png, levels-2.png, ...), the difficulty curve (difficulty.png) and index.html.
class LevelReport {
public:
    // The game's level store keeps no more than this many levels, so a longer list is refused.
    static constexpr std::size_t MostLevels = 10000;

    static int Run(const std::string& path, const std::string& folder, std::uint64_t budget, std::ostream& out,
                   std::ostream& err);
    // `tenshot-levels solve --difficulty`: one line per level with its difficulty and the figures it
    // comes from. Exit 0 when every level is won, 1 when some level has no win, 3 when the search
    // stopped on some level, 2 for a list that cannot be read.
    static int PrintDifficulty(const std::string& path, std::uint64_t budget, std::ostream& out, std::ostream& err);
    // Every level of a list with its figures and the search's findings, in list order.
    static std::vector<ReportEntry> Measure(const nlohmann::ordered_json& levels, std::uint64_t budget);
};

}  // namespace Tools::Levels
