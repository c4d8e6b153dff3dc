#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Services::Analytics {

// Where the game's analytics events go. Every event is a name with integer parameters; the game sends
// nothing else. The service in use is process-wide: whoever starts the backend plugs its client in, and
// until then events are dropped, so a game without a backend still plays.
class Analytics {
public:
    struct Parameter {
        std::string name;
        std::int64_t value = 0;

        bool operator==(const Parameter&) const = default;
    };

    // The service's standard names; the game's own names are spelled where they are sent.
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelEnd = "level_end";
    static constexpr std::string_view EventLevelUp = "level_up";
    static constexpr std::string_view ParameterLevel = "level";

    virtual ~Analytics() = default;

    virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;

    static Analytics& Current();
    // nullptr goes back to dropping events. The service is not owned and must outlive its use.
    static void SetCurrent(Analytics* analytics);
};

}  // namespace Services::Analytics
