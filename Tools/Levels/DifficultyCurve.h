#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace Tools::Levels {

// The shape the game's level list is made to: difficulty rises in gentle steps of ten levels, and the
// tenth level of every step is a breather, easier than the levels around it. Positions count from 0
// over the whole list as the player meets it (built-in levels first); ten built-in levels or a
// multiple of ten keep the steps of the database list in line with the game's.
class DifficultyCurve {
public:
    static constexpr std::size_t StepLength = 10;

    static bool IsBreather(std::size_t position) { return position % StepLength == StepLength - 1; }

    // For every run of ten levels in a row (starting at position 0, 1, 2, ...), the average score of
    // its levels that are not breathers. Empty when the list is shorter than ten.
    static std::vector<double> RollingAverages(const std::vector<double>& scores);
    // The first run whose average is below the run before it, or nothing when the averages never fall.
    static std::optional<std::size_t> FirstFall(const std::vector<double>& scores);
    // The average score of the levels of step `step` (positions 10 x step to 10 x step + 9) that are not
    // breathers, and nothing when the step holds none.
    static std::optional<double> StepAverage(const std::vector<double>& scores, std::size_t step);
};

}  // namespace Tools::Levels
