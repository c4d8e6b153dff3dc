#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "Services/Database/DatabaseAddress.h"
#include "Services/Database/DatabaseReference.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Services::Database {

class Backoff;
class ChangePacer;
class CurlRequest;
class EventStreamParser;
class NodeValue;
struct StreamEvent;

// Keeps one node's change stream open on a worker thread for as long as it lives: it connects,
// applies every put and patch to its copy of the node, hands on the node's whole value when it
// changed (at most once per the pacing's gap, the changes between gathered into one value), and
// after a failure, a dropped stream or a flood of changes connects again after a growing wait. When
// the server names its events ("id:"), a stream that ended is opened again from the last whole
// event (Last-Event-ID), so a server that can go on from there sends only what changed meanwhile,
// and nothing when nothing did; after an error the listener starts over with the whole node. Both
// callbacks run on the worker thread; the owner moves them to the main thread.
class NodeListener {
public:
    using ValueCallback = std::function<void(std::shared_ptr<const std::string> json)>;
    using ErrorCallback = std::function<void(std::string message)>;

    NodeListener(const DatabaseAddress& address, const RestDatabaseSettings& settings, DatabaseReference node,
                 ValueCallback onValue, ErrorCallback onError);
    // Stops the transfer under way and waits for the worker; no callback runs after this.
    ~NodeListener();
    NodeListener(const NodeListener&) = delete;
    NodeListener& operator=(const NodeListener&) = delete;

private:
    // What one connection did, for the decision after it ends.
    struct Attempt {
        bool heardEvent = false;
        bool flooded = false;
        bool resumed = false;  // the stream was asked to go on after the last event of the one before
        std::string failure;  // why the listener itself ended the connection
    };

    void Run();
    void Connect(EventStreamParser& parser, NodeValue& value, Backoff& backoff, ChangePacer& pacer);
    bool Apply(StreamEvent& event, NodeValue& value, Attempt& attempt);
    bool Deliver(NodeValue& value, Attempt& attempt);
    void Fail(std::string_view what);
    void Note(std::string_view what) const;
    bool WaitBeforeRetry(std::chrono::milliseconds delay);
    void Stop();

    DatabaseAddress address;
    RestDatabaseSettings settings;
    DatabaseReference node;
    ValueCallback onValue;
    ErrorCallback onError;

    // Touched by the worker alone.
    bool delivered = false;
    std::shared_ptr<const std::string> lastDelivered;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    CurlRequest* current = nullptr;
    std::thread worker;
};

}  // namespace Services::Database
