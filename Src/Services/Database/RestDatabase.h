#pragma once

#include <functional>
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
// listener has a worker thread of its own, and so has each read, of which at most one per node is
// under way: a read asked for meanwhile is served by one more read once it ends. Handlers run on
// the main thread; a listener whose values come faster than the main thread takes them hands on
// only the newest, so a flood of changes never piles up. A read of a node that a listener's stream
// already keeps is answered with the value that stream last brought, without a download.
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
    struct ReadBatch;

    struct Listening {
        std::shared_ptr<Delivery> delivery;
        std::unique_ptr<NodeListener> listener;
    };

    // The reads of one node: the one under way, and the handlers waiting for the next.
    struct NodeReads {
        std::shared_ptr<ReadBatch> running;
        std::unique_ptr<NodeReader> reader;
        std::shared_ptr<ReadBatch> waiting;
    };

    RestDatabase(DatabaseAddress address, const RestDatabaseSettings& settings, Engine::MainThreadQueue& tasks);

    void StartRead(const DatabaseReference& node, std::shared_ptr<ReadBatch> batch);
    void FinishRead(const DatabaseReference& node, const std::shared_ptr<ReadBatch>& batch,
                    const std::function<void(const ValueHandler&, const ErrorHandler&)>& deliver);

    DatabaseAddress address;
    RestDatabaseSettings settings;
    Engine::MainThreadQueue& tasks;
    std::map<ListenerId, Listening> listeners;
    std::map<std::string, NodeReads> reads;
    ListenerId nextId = 1;
    // False once the database is gone, for answers still waiting in the queue. Main thread only.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Services::Database
