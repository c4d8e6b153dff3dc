/*
 * Writes each event to the file on the caller's thread and, if a collector address was parsed,
 * queues the same JSON for a worker thread. The worker sleeps until an interval ends, a full batch
 * waits, or a flush or the destructor wakes it, then posts from the front of the queue. One mutex
 * guards the queue and the flags; the worker lets go of it while waiting and during the request
 * itself.
 */
#include "Services/Analytics/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "Engine/Core/Log.h"
#include "Services/Analytics/CollectorConnection.h"
#include "Services/Analytics/EventLine.h"

namespace Services::Analytics {

AnalyticsClient::AnalyticsClient(std::filesystem::path file, CollectorSettings collector, Timestamp::WallClock clock)
    : file(std::move(file)), settings(std::move(collector)), clock(std::move(clock)) {
    // With a batch size of 0 an empty queue would count as a full batch, and the worker would spin
    // without ever sleeping.
    settings.batchSize = std::max<std::size_t>(settings.batchSize, 1);
    if (settings.address.empty()) return;
    std::string problem;
    address = CollectorAddress::Parse(settings.address, problem);
    if (!address) {
        // this->file is the member; the parameter of the same name has been moved from.
        Engine::Log::Error("analytics: " + problem + "; events are only written to " + this->file.Path().string());
        return;
    }
    nextIntervalSend = std::chrono::steady_clock::now() + settings.sendInterval;
    // Started last, because RunWorker reads the address and the next send time at once.
    worker = std::thread([this] { RunWorker(); });
}

AnalyticsClient::~AnalyticsClient() {
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

std::string AnalyticsClient::EventJson(std::string_view name, const std::vector<Parameter>& parameters,
                                       Timestamp::TimePoint time) {
    return EventLine::Json(name, parameters, time);
}

void AnalyticsClient::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    std::string json = EventJson(name, parameters, clock());
    file.Append(json);
    if (address) Keep(std::move(json));
}

void AnalyticsClient::Flush() {
    {
        std::lock_guard lock(mutex);
        flushRequested = true;
    }
    wake.notify_all();
}

std::size_t AnalyticsClient::KeptEventCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void AnalyticsClient::Keep(std::string eventJson) {
    bool batchReady = false;
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(eventJson));
        while (pending.size() > MaxKeptEvents) {
            pending.pop_front();
            // An event of the request under way was dropped here; it no longer leaves on success.
            if (inFlight > 0) --inFlight;
            if (!dropLogged) {
                Engine::Log::Warning("analytics: more than " + std::to_string(MaxKeptEvents) +
                                     " events wait for the collector; dropping the oldest");
                dropLogged = true;
            }
        }
        batchReady = pending.size() >= settings.batchSize;
    }
    if (batchReady) wake.notify_all();
}

// Call with the mutex held. After a failure a full batch no longer triggers a send; only the
// interval or a flush does, which spaces out the retries.
bool AnalyticsClient::ShouldSendNow(SteadyTime now) const {
    if (pending.empty()) return false;
    // The last attempt on the way out is skipped when the collector was just failing: it would only
    // hold up the game's exit for the length of a time-out.
    if (stopping) return !lastSendFailed;
    if (flushRequested || now >= nextIntervalSend) return true;
    return !lastSendFailed && pending.size() >= settings.batchSize;
}

void AnalyticsClient::RunWorker() {
    CollectorConnection connection(*address, settings.key);
    std::unique_lock lock(mutex);
    while (true) {
        // A flush lasts until the queue is empty, so 2,500 waiting events leave as requests of
        // 1,000, 1,000 and 500.
        if (pending.empty()) flushRequested = false;
        const auto now = std::chrono::steady_clock::now();
        if (ShouldSendNow(now)) {
            SendOneBatch(lock, connection);
            continue;
        }
        if (stopping) return;
        // Reached with the time already past only when nothing waits; without a new deadline the
        // wait below would return at once, over and over.
        if (now >= nextIntervalSend) nextIntervalSend = now + settings.sendInterval;
        wake.wait_until(lock, nextIntervalSend, [this] {
            return stopping || flushRequested || (!lastSendFailed && pending.size() >= settings.batchSize);
        });
    }
}

void AnalyticsClient::SendOneBatch(std::unique_lock<std::mutex>& lock, CollectorConnection& connection) {
    inFlight = std::min(pending.size(), MaxEventsPerRequest);
    std::string body = "[";
    for (std::size_t index = 0; index < inFlight; ++index) {
        if (index > 0) body += ',';
        body += pending[index];
    }
    body += ']';

    // Released for the request, so LogEvent never waits for the network. The body is a copy, so
    // the queue may change meanwhile.
    lock.unlock();
    std::string failure;
    const bool sent = connection.Post(body, failure);
    lock.lock();

    nextIntervalSend = std::chrono::steady_clock::now() + settings.sendInterval;
    if (sent) {
        // inFlight may have shrunk during the request: if 3 of 1,000 sent events were dropped by
        // Keep, only the remaining 997 are erased.
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(inFlight));
        inFlight = 0;
        if (lastSendFailed) Engine::Log::Info("analytics: the collector takes events again");
        lastSendFailed = false;
        dropLogged = false;
        return;
    }
    inFlight = 0;
    // Left set, it would make the worker retry at once in a tight loop while the collector is
    // down.
    flushRequested = false;
    if (!lastSendFailed) {
        Engine::Log::Warning("analytics: sending failed: " + failure + "; " + std::to_string(pending.size()) +
                             " events kept for the next batch");
    }
    lastSendFailed = true;
}

}  // namespace Services::Analytics
