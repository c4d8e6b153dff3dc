#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ReportEntry.h"

namespace Tools::Levels {

// index.html of a report: the difficulty chart, the contact sheet pages and a table of every level's
// figures that sorts and filters, each row linked to its level's picture in `pictureFolder`, with
// levels that have no known win in red. It names its pictures by relative paths, so the
// folder opens straight from the disk and can be copied as a whole.
class ReportPage {
public:
    static bool Write(const std::vector<ReportEntry>& entries, const std::string& title,
                      const std::vector<std::string>& sheetPages, const std::string& chart,
                      const std::string& pictureFolder, const std::filesystem::path& path, std::string& problem);
    // Text made safe to stand in HTML, inside elements and quoted attributes.
    static std::string Escape(const std::string& text);
};

}  // namespace Tools::Levels
