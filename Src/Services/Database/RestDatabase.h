#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>


#include "Services/Database/Database.h"
#include "Services/Database/DatabaseAddress.h"
#include "Services/Database/RestDatabaseSettings.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

class NodeListener;
class NodeReader;

// The hosted realtime database, over HTTPS. A read is one GET of "<base>/<node>.json"; a listener keeps
// that address open as an event stream and hands on the node's whole value after every change. Each
// listener and each read has a worker thread of its own; handlers run on the main thread.
class RestDatabase final : public Database {
public:
    // nullptr, with `problem` saying why (never quoting the token), when the address cannot be used.
    // Handlers go through `tasks`, which must outlive the database.
    static std::unique_ptr<RestDatabase> Create(const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks,
                                                std::string& problem);

    // Stops every transfer and waits for the workers; handlers still waiting in the queue are dropped.
    ~RestDatabase() override;
    RestDatabase(const RestDatabase&) = delete;
    RestDatabase& operator=(const RestDatabase&) = delete;

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;
    void Unlisten(ListenerId id) override;
    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;

private:
    struct Delivery;

    struct Listening {
        std::shared_ptr<Delivery> delivery;
        std::unique_ptr<NodeListener> listener;
    };

    struct Reading {
        std::shared_ptr<Delivery> delivery;
        std::unique_ptr<NodeReader> reader;
    };

    RestDatabase(DatabaseAddress address, const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks);

    void DropFinishedReads();

    DatabaseAddress address;
    RestDatabaseSettings settings;
    Engine::MainThreadQueue& tasks;
    std::map<ListenerId, Listening> listeners;
    std::vector<Reading> reads;
    ListenerId nextId = 1;
};

}  // namespace Services::Database
