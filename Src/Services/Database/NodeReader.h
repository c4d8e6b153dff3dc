#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Services/Database/DatabaseAddress.h"
#include "Services/Database/DatabaseReference.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Services::Database {

class CurlRequest;

// Reads one node once, on a worker thread: exactly one of the callbacks runs there, unless the
// reader is destroyed first. The owner moves the result to the main thread.
class NodeReader {
public:
    using ValueCallback = std::function<void(std::string json)>;
    using ErrorCallback = std::function<void(std::string message)>;

    NodeReader(const DatabaseAddress& address, const RestDatabaseSettings& settings, DatabaseReference node,
               ValueCallback onValue, ErrorCallback onError);
    // Stops the transfer under way and waits for the worker.
    ~NodeReader();
    NodeReader(const NodeReader&) = delete;
    NodeReader& operator=(const NodeReader&) = delete;

    // True once a callback has run or the read was stopped; the reader may then be destroyed at once.
    bool Done() const { return done.load(); }

private:
    void Run();
    void Fail(const std::string& what);

    DatabaseAddress address;
    RestDatabaseSettings settings;
    DatabaseReference node;
    ValueCallback onValue;
    ErrorCallback onError;

    std::mutex mutex;
    bool stopping = false;
    CurlRequest* current = nullptr;
    std::atomic<bool> done{false};
    std::thread worker;
};

}  // namespace Services::Database
