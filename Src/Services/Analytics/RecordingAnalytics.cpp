/*
 * Appends a copy of each event's name and parameters to a vector, so the record stays valid after
 * the caller's string view is gone.
 */
#include "Services/Analytics/RecordingAnalytics.h"

namespace Services::Analytics {

void RecordingAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    events.push_back(Event{std::string(name), parameters});
}

std::vector<std::string> RecordingAnalytics::EventNames() const {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const Event& event : events) names.push_back(event.name);
    return names;
}

}  // namespace Services::Analytics
