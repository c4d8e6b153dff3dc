#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ReportEntry.h"

namespace Tools::Levels {

// Pages of level pictures for designers: each level as the game first shows it, with a caption of
// its figures below (moves, preset numbers, tiles, the shortest win and the difficulty); levels
// without a known win are framed and captioned in red.
class ContactSheet {
public:
    static constexpr std::size_t LevelsPerPage = 50;
    static constexpr int PicturesPerRow = 10;

    // levels.png, levels-2.png, ... in `folder`; returns the names written, or nothing and a problem.
    static std::vector<std::string> Write(const std::vector<ReportEntry>& entries, const std::string& title,
                                          const std::filesystem::path& folder, std::string& problem);
    static std::string PageName(std::size_t page);
};

}  // namespace Tools::Levels
