#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/MainThreadQueue.h"
#include "Services/Database/Database.h"

namespace Src::Framework::LoaderSystem::Testing {

// A database held in memory. Like a real one it answers later, through the main-thread queue, and
// never after it is gone. Nodes are named by their full paths.
class FakeDatabase final : public Services::Database::Database {
public:
    explicit FakeDatabase(Engine::MainThreadQueue& tasks) : tasks(tasks) {}
    ~FakeDatabase() override { *alive = false; }

    // Also tells the node's listeners, as a change on the server would.
    void SetNode(const std::string& path, std::string rawJson) {
        nodes[path] = std::move(rawJson);
        for (const auto& [id, listener] : listeners) {
            if (listener.path == path) Deliver(listener.path, listener.onValue);
        }
    }
    // From now on every read and listener fails, as without a connection.
    void SetOffline(bool isOffline) { offline = isOffline; }

    int ReadCount(const std::string& path) const {
        const auto found = reads.find(path);
        return found == reads.end() ? 0 : found->second;
    }

    ListenerId Listen(const Services::Database::DatabaseReference& node, ValueHandler onValue,
                      ErrorHandler onError) override {
        const ListenerId id = nextId++;
        listeners[id] = {node.Path(), onValue};
        Answer(node.Path(), std::move(onValue), std::move(onError));
        return id;
    }
    void Unlisten(ListenerId id) override { listeners.erase(id); }

    void ReadOnce(const Services::Database::DatabaseReference& node, ValueHandler onValue,
                  ErrorHandler onError) override {
        ++reads[node.Path()];
        Answer(node.Path(), std::move(onValue), std::move(onError));
    }

private:
    struct Listener {
        std::string path;
        ValueHandler onValue;
    };

    void Answer(const std::string& path, ValueHandler onValue, ErrorHandler onError) {
        if (!offline) return Deliver(path, std::move(onValue));
        tasks.Post([life = alive, onError = std::move(onError)] {
            if (*life) onError(Services::Database::DatabaseError("the database cannot be reached"));
        });
    }

    void Deliver(const std::string& path, ValueHandler onValue) {
        const auto found = nodes.find(path);
        Services::Database::DataSnapshot snapshot(path, found == nodes.end() ? "null" : found->second);
        tasks.Post([life = alive, onValue = std::move(onValue), snapshot] {
            if (*life) onValue(snapshot);
        });
    }

    Engine::MainThreadQueue& tasks;
    std::map<std::string, std::string> nodes;
    std::map<ListenerId, Listener> listeners;
    std::map<std::string, int> reads;
    ListenerId nextId = 1;
    bool offline = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Src::Framework::LoaderSystem::Testing
