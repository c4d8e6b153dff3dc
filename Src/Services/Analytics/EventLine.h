#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/Timestamp.h"

namespace Services::Analytics {

// One analytics event as the JSON text written to the file and sent to the collector:
//   {"name":"level_start","parameters":{"level":3},"time":"2024-03-09T17:05:42.118Z"}
class EventLine {
public:
    static std::string Json(std::string_view name, const std::vector<Analytics::Parameter>& parameters,
                            Timestamp::TimePoint time);
};

}  // namespace Services::Analytics
