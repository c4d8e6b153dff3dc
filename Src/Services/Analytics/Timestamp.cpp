#include "Services/Analytics/Timestamp.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace Services::Analytics {

std::string Timestamp::Iso8601(TimePoint moment) {
    using namespace std::chrono;
    // Floor, not truncation, so a moment before 1970 still gets a millisecond part of 0 to 999.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(moment - seconds).count();
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << milliseconds
         << 'Z';
    return text.str();
}

}  // namespace Services::Analytics
