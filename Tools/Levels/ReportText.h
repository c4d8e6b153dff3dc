#pragma once

#include <string>
#include <vector>

namespace Tools::Levels {

// How the report writes its figures and shot lists, the same on the pictures, the page and the terminal.
class ReportText {
public:
    ReportText() = delete;

    // `value` through a printf format: one decimal unless told otherwise.
    static std::string Figure(double value, const char* format = "%.1f");
    // Columns as "4,2,7".
    static std::string Shots(const std::vector<int>& shots);
};

}  // namespace Tools::Levels
