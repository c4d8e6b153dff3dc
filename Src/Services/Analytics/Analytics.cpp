#include "Services/Analytics/Analytics.h"

namespace Services::Analytics {

namespace {

// Used while no analytics service has been started, so sending an event never needs a check.
class DroppingAnalytics final : public Analytics {
public:
    void LogEvent(std::string_view, const std::vector<Parameter>&) override {}
};

DroppingAnalytics dropping;
Analytics* current = nullptr;

}  // namespace

Analytics& Analytics::Current() { return current != nullptr ? *current : dropping; }

void Analytics::SetCurrent(Analytics* analytics) { current = analytics; }

}  // namespace Services::Analytics
