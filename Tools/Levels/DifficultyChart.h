#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ReportEntry.h"

namespace Tools::Levels {

// The difficulty curve of a level list as a picture: one bar per level (breathers in their own
// colour, levels without a known win as red bars to the top), the average of every step of ten
// levels as a line across the step with its value, and the running ten-level average as dots.
class DifficultyChart {
public:
    static bool Write(const std::vector<ReportEntry>& entries, const std::string& title,
                      const std::filesystem::path& path, std::string& problem);
};

}  // namespace Tools::Levels
