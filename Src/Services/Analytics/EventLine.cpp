#include "Services/Analytics/EventLine.h"

#include <nlohmann/json.hpp>

namespace Services::Analytics {

std::string EventLine::Json(std::string_view name, const std::vector<Analytics::Parameter>& parameters,
                            Timestamp::TimePoint time) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const Analytics::Parameter& parameter : parameters) values[parameter.name] = parameter.value;
    const nlohmann::ordered_json event = {
        {"name", std::string(name)}, {"parameters", values}, {"time", Timestamp::Iso8601(time)}};
    // A name that is not valid UTF-8 must still give a line, not an exception.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Services::Analytics
