/*
 * Turns numbers and shot lists into short plain text, keeping no state between calls.
 */
#include "ReportText.h"

#include <cstdio>

namespace Tools::Levels {

std::string ReportText::Figure(double value, const char* format) {
    // Text beyond 31 characters is cut off; `format` must take exactly one double.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ReportText::Shots(const std::vector<int>& shots) {
    std::string text;
    for (const int column : shots) text += (text.empty() ? "" : ",") + std::to_string(column);
    return text;
}

}  // namespace Tools::Levels
