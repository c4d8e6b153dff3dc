#include "Services/Database/RestDatabase.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Services/Database/NodeListener.h"
#include "Services/Database/NodeReader.h"

namespace Services::Database {

// The handlers of one listener or read, as the main thread sees them. Workers post tasks that hold
// it; a task finds it inactive once the listener is gone, and then does nothing.
struct RestDatabase::Delivery {
    Delivery(ValueHandler onValue, ErrorHandler onError)
        : onValue(std::move(onValue)), onError(std::move(onError)) {}

    bool active = true;
    ValueHandler onValue;
    ErrorHandler onError;
};

std::unique_ptr<RestDatabase> RestDatabase::Create(const RestDatabaseSettings& settings,
                                                   Engine::MainThreadQueue& tasks, std::string& problem) {
    auto address = DatabaseAddress::Parse(settings.baseUrl, settings.token, problem);
    if (!address) return nullptr;
    return std::unique_ptr<RestDatabase>(new RestDatabase(std::move(*address), settings, tasks));
}

RestDatabase::RestDatabase(DatabaseAddress address, const RestDatabaseSettings& settings,
                           Engine::MainThreadQueue& tasks)
    : address(std::move(address)), settings(settings), tasks(tasks) {}

RestDatabase::~RestDatabase() {
    for (auto& [id, listening] : listeners) listening.delivery->active = false;
    for (auto& reading : reads) reading.delivery->active = false;
    listeners.clear();
    reads.clear();
}

Database::ListenerId RestDatabase::Listen(const DatabaseReference& node, ValueHandler onValue,
                                          ErrorHandler onError) {
    const ListenerId id = nextId++;
    auto delivery = std::make_shared<Delivery>(std::move(onValue), std::move(onError));
    Engine::MainThreadQueue* queue = &tasks;
    auto listener = std::make_unique<NodeListener>(
        address, settings, node,
        [queue, delivery, node](std::string json) {
            queue->Post([delivery, key = node.Key(), json = std::move(json)]() mutable {
                if (delivery->active) delivery->onValue(DataSnapshot(key, std::move(json)));
            });
        },
        [queue, delivery](std::string message) {
            queue->Post([delivery, message = std::move(message)] {
                if (delivery->active) delivery->onError(DatabaseError(message));
            });
        });
    Engine::Log::Info("listening to " + address.NodeUrlForLog(node.Path()));
    listeners.emplace(id, Listening{std::move(delivery), std::move(listener)});
    return id;
}

void RestDatabase::Unlisten(ListenerId id) {
    const auto found = listeners.find(id);
    if (found == listeners.end()) return;
    found->second.delivery->active = false;
    // Joins the worker; its stream is stopped first, so this takes moments.
    listeners.erase(found);
}

void RestDatabase::ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) {
    DropFinishedReads();
    auto delivery = std::make_shared<Delivery>(std::move(onValue), std::move(onError));
    Engine::MainThreadQueue* queue = &tasks;
    auto reader = std::make_unique<NodeReader>(
        address, settings, node,
        [queue, delivery, node](std::string json) {
            queue->Post([delivery, key = node.Key(), json = std::move(json)]() mutable {
                if (!delivery->active) return;
                delivery->active = false;
                delivery->onValue(DataSnapshot(key, std::move(json)));
            });
        },
        [queue, delivery](std::string message) {
            queue->Post([delivery, message = std::move(message)] {
                if (!delivery->active) return;
                delivery->active = false;
                delivery->onError(DatabaseError(message));
            });
        });
    reads.push_back(Reading{std::move(delivery), std::move(reader)});
}

void RestDatabase::DropFinishedReads() {
    std::erase_if(reads, [](const Reading& reading) { return reading.reader->Done(); });
}

}  // namespace Services::Database
