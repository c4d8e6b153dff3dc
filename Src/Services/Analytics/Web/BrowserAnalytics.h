#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/CollectorSettings.h"
#include "Services/Analytics/JsonLinesFile.h"

namespace Services::Analytics {

// The analytics service in a browser page: every event is a JSON line in the data folder (kept in
// IndexedDB), and with a collector set the events also go out in batches with fetch, one request at
// a time, without following redirects. A batch that fails stays for the next one; beyond
// MaxKeptEvents the oldest waiting events are dropped.
class BrowserAnalytics final : public Analytics {
public:
    static constexpr std::size_t MaxKeptEvents = 10'000;
    static constexpr std::size_t MaxEventsPerRequest = 1'000;

    BrowserAnalytics(std::filesystem::path file, CollectorSettings collector);
    ~BrowserAnalytics() override;
    BrowserAnalytics(const BrowserAnalytics&) = delete;
    BrowserAnalytics& operator=(const BrowserAnalytics&) = delete;

    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

    // Whether `address` may receive the events: https anywhere, plain http only on this machine.
    static bool IsAcceptedCollector(std::string_view address);

    // The page's answer to the request under way.
    void OnSent(bool accepted);

private:
    void SendIfDue(bool intervalPassed);
    static void OnInterval(void* self);

    JsonLinesFile file;
    CollectorSettings settings;
    bool sending = false;
    std::deque<std::string> pending;
    std::size_t inFlight = 0;
    bool requestUnderWay = false;
    long interval = 0;
};

}  // namespace Services::Analytics
