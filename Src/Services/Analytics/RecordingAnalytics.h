#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Services/Analytics/Analytics.h"

namespace Services::Analytics {

// Keeps every event it is sent, in order, so tests can read back what the game reported.
class RecordingAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;

        bool operator==(const Event&) const = default;
    };

    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

    const std::vector<Event>& Events() const { return events; }
    std::vector<std::string> EventNames() const;
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;
};

}  // namespace Services::Analytics
