#pragma once

#include <map>
#include <memory>
#include <string>

#include "Services/Database/Backoff.h"
#include "Services/Database/ChangePacer.h"
#include "Services/Database/Database.h"
#include "Services/Database/DatabaseAddress.h"
#include "Services/Database/EventStreamParser.h"
#include "Services/Database/NodeValue.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

// The hosted realtime database from a browser page, without threads: a read is one fetch of
// "<base>/<node>.json", a listener an EventSource on the same address. The bounds are the desktop's:
// a body or a single event over maxBytes is refused, JSON is read within the engine's depth bound, a
// read that has no answer within connectTimeout fails, a stream that hears nothing for stallTimeout is
// opened again, and failed streams are retried after the same growing waits. A read whose redirects
// ended at an address that breaks the connection rule (https, or plain http to this machine) is
// refused; the browser shows only where they ended, not each step. EventSource follows redirects on
// its own, within the browser's rules for the page. Events are
// applied to a copy of the node with the same parser and value rules as on the desktop, the node is
// handed on at most once per the pacing's gap and a stream that floods is closed and retried later,
// as on the desktop, and handlers run from the main-thread queue. As on the desktop, the node is kept
// as the text it came in, and a read of a node a stream keeps is answered from the stream's value.
class FetchDatabase final : public Database {
public:
    static std::unique_ptr<FetchDatabase> Create(const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks,
                                                 std::string& problem);
    ~FetchDatabase() override;
    FetchDatabase(const FetchDatabase&) = delete;
    FetchDatabase& operator=(const FetchDatabase&) = delete;

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;
    void Unlisten(ListenerId id) override;
    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;

    // The page's answers, by request or stream number.
    void OnReadDone(int request, bool ok, std::string text);
    void OnStreamEvent(int stream, const std::string& kind, const std::string& data);
    void OnStreamOpen(int stream);
    void OnStreamFailed(int stream, bool closed, const std::string& why);
    void OnStreamStalled(int stream);
    void OnRetryDue(int stream);
    void OnDeliveryDue(int stream);

    // While the page holds them, the streams are closed and none is opened; let go, every stream is
    // opened afresh (one waiting out a retry when its wait ends) and brings the whole value again. The page holds them while a new build's
    // offline copy is fetched and put in charge, which the browser does not do while the page has a
    // stream open. A database made during a hold starts held.
    static void SetHeldByPage(bool held);

private:
    struct Read {
        DatabaseReference node;
        ValueHandler onValue;
        ErrorHandler onError;
    };
    struct Stream {
        Stream(DatabaseReference node, ValueHandler onValue, ErrorHandler onError, const RestDatabaseSettings& settings)
            : node(std::move(node)), onValue(std::move(onValue)), onError(std::move(onError)),
              parser(settings.maxBytes), backoff(settings.firstRetryDelay, settings.longestRetryDelay),
              pacer(settings.pacing) {}

        DatabaseReference node;
        ValueHandler onValue;
        ErrorHandler onError;
        EventStreamParser parser;
        NodeValue value;
        Backoff backoff;
        ChangePacer pacer;
        bool heardEvent = false;
        // The last stream was dropped for flooding: changes do not shorten the next wait until a
        // stream has lasted a whole flood window.
        bool floodedLast = false;
        std::chrono::steady_clock::time_point openedAt;
        bool delivered = false;
        std::shared_ptr<const std::string> lastDelivered;
        long retryTimer = 0;
        long deliveryTimer = 0;
    };

    FetchDatabase(DatabaseAddress address, const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks);

    void Open(int id, Stream& stream);
    void Retry(int id, Stream& stream, const std::string& why, bool quietly);
    void ScheduleRetry(int id, Stream& stream);
    void PaceChange(int id, Stream& stream);
    void StopDeliveryTimer(Stream& stream);
    void Deliver(int id, Stream& stream);
    void Fail(int id, Stream& stream, const std::string& what);
    void Hold();
    void LetGo();

    DatabaseAddress address;
    RestDatabaseSettings settings;
    Engine::MainThreadQueue& tasks;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::map<int, Read> reads;
    std::map<int, std::unique_ptr<Stream>> streams;
    int nextRequest = 1;
};

}  // namespace Services::Database
