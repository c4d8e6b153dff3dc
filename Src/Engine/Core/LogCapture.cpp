/*
 * Adds itself to the log on construction and leaves on destruction; one mutex guards the list
 * between threads that record and a reader.
 */
#include "Engine/Core/LogCapture.h"

#include <algorithm>

namespace Engine {

LogCapture::LogCapture() { Log::StartCapture(*this); }

LogCapture::~LogCapture() { Log::StopCapture(*this); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    // The copy is made under the lock, so later lines cannot change it.
    return lines;
}

bool LogCapture::Contains(std::string_view substring) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [substring](const Line& line) {
        return line.text.find(substring) != std::string::npos;
    });
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
}

}  // namespace Engine
