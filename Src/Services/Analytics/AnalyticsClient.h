#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Services/Analytics/Analytics.h"
#include "Services/Analytics/CollectorAddress.h"
#include "Services/Analytics/CollectorSettings.h"
#include "Services/Analytics/JsonLinesFile.h"
#include "Services/Analytics/Timestamp.h"

namespace Services::Analytics {

class CollectorConnection;

// The game's analytics service. Every event becomes one JSON line in a file of the data folder:
//   {"name":"level_start","parameters":{"level":3},"time":"2024-03-09T17:05:42.118Z"}
// When a collector address is set, a worker thread also POSTs the events in batches, as a JSON array
// of the same objects. A batch that fails stays for the next one; while the collector cannot be
// reached the oldest events beyond MaxKeptEvents are dropped. The destructor makes one last attempt to
// send (unless the previous one failed) and stops the worker.
class AnalyticsClient final : public Analytics {
public:
    static constexpr std::string_view DefaultFileName = "analytics.jsonl";
    static constexpr std::size_t MaxKeptEvents = 10'000;
    // Bounds one request's body, so a long backlog goes out in several requests.
    static constexpr std::size_t MaxEventsPerRequest = 1'000;

    explicit AnalyticsClient(std::filesystem::path file, CollectorSettings collector = {},
                             Timestamp::WallClock clock = Timestamp::SystemNow);
    ~AnalyticsClient() override;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

    // Asks the worker to send everything waiting now instead of at the next interval; does not wait.
    void Flush();
    bool IsSending() const { return address.has_value(); }
    // Events not yet accepted by the collector, a batch on its way included.
    std::size_t KeptEventCount() const;

    static std::string EventJson(std::string_view name, const std::vector<Parameter>& parameters,
                                 Timestamp::TimePoint time);

private:
    using SteadyTime = std::chrono::steady_clock::time_point;

    void Keep(std::string eventJson);
    void RunWorker();
    bool ShouldSendNow(SteadyTime now) const;
    void SendOneBatch(std::unique_lock<std::mutex>& lock, CollectorConnection& connection);

    JsonLinesFile file;
    CollectorSettings settings;
    Timestamp::WallClock clock;
    std::optional<CollectorAddress> address;

    mutable std::mutex mutex;
    std::condition_variable wake;
    // Every event not yet accepted, oldest first; the first `inFlight` of them are in the request
    // under way and leave only when it succeeds.
    std::deque<std::string> pending;
    std::size_t inFlight = 0;
    bool stopping = false;
    bool flushRequested = false;
    bool lastSendFailed = false;
    bool dropLogged = false;  // once per stretch of failures, not once per dropped event
    SteadyTime nextIntervalSend;
    std::thread worker;
};

}  // namespace Services::Analytics
