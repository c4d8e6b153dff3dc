/*
 * Writes every event to a file and, when a collector is accepted, also queues it and posts the
 * queue as JSON arrays through the page's fetch. A request can be started by LogEvent once a batch
 * is full, by the interval timer, or by OnSent after a success. The events being sent stay at the
 * front of `pending`, counted by `inFlight`, until the answer comes back through the exported C
 * function and `current`. An accepted answer removes them; a refused one leaves them to be sent
 * again.
 */
#include "Services/Analytics/Web/BrowserAnalytics.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Web/BrowserStorage.h"
#include "Services/Analytics/EventLine.h"

namespace Services::Analytics {

namespace {

BrowserAnalytics* current = nullptr;

// redirect "error": the events and the key go to the configured address or nowhere.
EM_JS(void, PostEvents, (const char* address, const char* key, const char* body), {
    var headers = { "Content-Type": "application/json" };
    var bearer = UTF8ToString(key);
    if (bearer) headers["Authorization"] = "Bearer " + bearer;
    fetch(UTF8ToString(address), { method: "POST", headers: headers, body: UTF8ToString(body),
                                   redirect: "error", credentials: "omit", cache: "no-store" })
        .then(function(response) { Module._tenshot_analytics_sent(response.ok ? 1 : 0); },
              function() { Module._tenshot_analytics_sent(0); });
});

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

BrowserAnalytics::BrowserAnalytics(std::filesystem::path path, CollectorSettings collector)
    : file(std::move(path)), settings(std::move(collector)) {
    settings.batchSize = std::max<std::size_t>(settings.batchSize, 1);
    current = this;
    if (settings.address.empty()) return;
    if (!IsAcceptedCollector(settings.address)) {
        Engine::Log::Error("analytics: the collector address must be https (http only on this machine); events are only "
                           "written to " + file.Path().string());
        return;
    }
    sending = true;
    interval = emscripten_set_interval(&BrowserAnalytics::OnInterval,
                                       static_cast<double>(settings.sendInterval.count()), this);
}

BrowserAnalytics::~BrowserAnalytics() {
    // The timer holds a plain pointer to this object, so it must stop before the object goes. Zero
    // means no timer was started.
    if (interval != 0) emscripten_clear_interval(interval);
    if (current == this) current = nullptr;
}

bool BrowserAnalytics::IsAcceptedCollector(std::string_view address) {
    // The scheme alone is 8 characters long, so an address with nothing after it is refused.
    if (StartsWith(address, "https://")) return address.size() > 8;
    for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!StartsWith(address, local)) continue;
        const std::string_view rest = address.substr(local.size());
        if (rest.empty() || rest.front() == ':' || rest.front() == '/') return true;
    }
    return false;
}

void BrowserAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    std::string json = EventLine::Json(name, parameters, std::chrono::system_clock::now());
    file.Append(json);
    Engine::Platform::Web::BrowserStorage::Persist(file.Path());
    if (!sending) return;
    pending.push_back(std::move(json));
    // The oldest events that are not on their way make room.
    while (pending.size() > MaxKeptEvents && pending.size() > inFlight) pending.erase(pending.begin() + inFlight);
    SendIfDue(false);
}

void BrowserAnalytics::OnInterval(void* self) { static_cast<BrowserAnalytics*>(self)->SendIfDue(true); }

void BrowserAnalytics::SendIfDue(bool intervalPassed) {
    // One request at a time, since `inFlight` can describe only one group of events at the front
    // of the queue.
    if (requestUnderWay || pending.empty()) return;
    if (!intervalPassed && pending.size() < settings.batchSize) return;
    // With 2,500 events waiting, 1,000 go out now and the rest wait for the answer.
    inFlight = std::min(pending.size(), MaxEventsPerRequest);
    std::string body = "[";
    for (std::size_t i = 0; i < inFlight; ++i) {
        if (i > 0) body += ',';
        body += pending[i];
    }
    body += ']';
    requestUnderWay = true;
    // PostEvents turns all three texts into JavaScript strings before it returns, so `body` may
    // die while the fetch still runs.
    PostEvents(settings.address.c_str(), settings.key.c_str(), body.c_str());
}

void BrowserAnalytics::OnSent(bool accepted) {
    requestUnderWay = false;
    if (accepted) pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(inFlight));
    inFlight = 0;
    // After a success a backlog of at least one batch goes on at once. After a failure the next
    // try waits for the timer or another event, so a collector that is down is not called in a
    // tight loop.
    if (accepted) SendIfDue(false);
}

}  // namespace Services::Analytics

// Kept in the build under this name because the page's script calls it. An answer that comes when
// no service is current is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void tenshot_analytics_sent(int accepted) {
    if (Services::Analytics::current != nullptr) Services::Analytics::current->OnSent(accepted != 0);
}
