#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Services::Analytics {

// Moments as the analytics files write them: ISO-8601 in UTC with milliseconds, such as
// "2024-03-09T17:05:42.118Z", so lines from players in every time zone sort and compare as text.
class Timestamp {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Where the current time comes from; tests pass their own.
    using WallClock = std::function<TimePoint()>;

    static std::string Iso8601(TimePoint moment);
    static TimePoint SystemNow() { return std::chrono::system_clock::now(); }
};

}  // namespace Services::Analytics
