#include "Services/Analytics/Analytics.h"

namespace Services::Analytics {

namespace {

// Used while no analytics service has been started, so sending an event never needs a check.
class DroppingAnalytics final : public Analytics {
public:
    void LogEvent(std::string_view, const std::vector<Parameter>&) override {}
};

DroppingAnalytics dropping;
Analytics* currentAnalytics = nullptr;

}  // namespace

Analytics& Analytics::Current() { return currentAnalytics != nullptr ? *currentAnalytics : dropping; }

void Analytics::SetCurrent(Analytics* analytics) { currentAnalytics = analytics; }

}  // namespace Services::Analytics
