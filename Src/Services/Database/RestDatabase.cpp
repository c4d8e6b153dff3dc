#include "Services/Database/RestDatabase.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThreadQueue.h"
#include "Services/Database/NodeListener.h"
#include "Services/Database/NodeReader.h"

namespace Services::Database {

// The handlers of one listener, as the main thread sees them, and what its worker has for them.
// The worker posts a task only when none is waiting, and values that arrive before the task runs
// replace each other, so the queue holds at most one task and one value per listener. Errors keep
// their place between the values. A task finds the delivery inactive once the listener is gone,
// and then does nothing.
struct RestDatabase::Delivery {
    Delivery(ValueHandler onValue, ErrorHandler onError)
        : onValue(std::move(onValue)), onError(std::move(onError)) {}

    struct Pending {
        bool isError = false;
        std::shared_ptr<const std::string> value;  // the value's JSON, shared with the listener's copy
        std::string message;                      // the error's
    };

    // Worker thread.
    void AddValue(Engine::MainThreadQueue& queue, const std::shared_ptr<Delivery>& self,
                  std::shared_ptr<const std::string> json) {
        std::lock_guard lock(mutex);
        if (!pending.empty() && !pending.back().isError) {
            pending.back().value = std::move(json);
        } else {
            pending.push_back({false, std::move(json), {}});
        }
        Post(queue, self);
    }

    // Worker thread.
    void AddError(Engine::MainThreadQueue& queue, const std::shared_ptr<Delivery>& self, std::string message) {
        std::lock_guard lock(mutex);
        pending.push_back({true, nullptr, std::move(message)});
        Post(queue, self);
    }

    // With the mutex held.
    void Post(Engine::MainThreadQueue& queue, const std::shared_ptr<Delivery>& self) {
        if (posted) return;
        posted = true;
        queue.Post([self] { self->Run(); });
    }

    // Main thread.
    void Run() {
        std::vector<Pending> taken;
        {
            std::lock_guard lock(mutex);
            taken.swap(pending);
            posted = false;
        }
        for (auto& entry : taken) {
            if (!active) return;
            if (entry.isError) {
                // The stream is gone until it connects again: a read now goes to the database.
                latest.reset();
                onError(DatabaseError(entry.message));
            } else {
                // Kept before the handler runs, so a read that the handler asks for is answered with it.
                latest = entry.value;
                onValue(DataSnapshot(key, std::move(entry.value)));
            }
        }
    }

    bool active = true;  // main thread only
    // The value last handed to the handler: the node as the open stream has it. Main thread only.
    std::shared_ptr<const std::string> latest;
    std::string path;
    std::string key;
    ValueHandler onValue;
    ErrorHandler onError;

    std::mutex mutex;
    std::vector<Pending> pending;
    bool posted = false;
};

// The handlers that one read of a node will answer.
struct RestDatabase::ReadBatch {
    bool active = true;
    std::vector<std::pair<ValueHandler, ErrorHandler>> handlers;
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
    *alive = false;
    for (auto& [id, listening] : listeners) listening.delivery->active = false;
    for (auto& [path, nodeReads] : reads) {
        if (nodeReads.running) nodeReads.running->active = false;
        if (nodeReads.waiting) nodeReads.waiting->active = false;
    }
    listeners.clear();
    reads.clear();
}

Database::ListenerId RestDatabase::Listen(const DatabaseReference& node, ValueHandler onValue,
                                          ErrorHandler onError) {
    const ListenerId id = nextId++;
    auto delivery = std::make_shared<Delivery>(std::move(onValue), std::move(onError));
    delivery->key = node.Key();
    delivery->path = node.Path();
    Engine::MainThreadQueue* queue = &tasks;
    auto listener = std::make_unique<NodeListener>(
        address, settings, node,
        [queue, delivery](std::shared_ptr<const std::string> json) {
            delivery->AddValue(*queue, delivery, std::move(json));
        },
        [queue, delivery](std::string message) { delivery->AddError(*queue, delivery, std::move(message)); });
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
    // A node that a stream keeps up to date is not downloaded a second time: its value is the one the
    // stream last brought, answered from the queue as a download would be.
    for (const auto& [id, listening] : listeners) {
        const std::shared_ptr<Delivery>& delivery = listening.delivery;
        if (!delivery->latest || delivery->path != node.Path()) continue;
        tasks.Post([alive = alive, onValue = std::move(onValue), key = node.Key(), json = delivery->latest] {
            if (*alive && onValue) onValue(DataSnapshot(key, json));
        });
        return;
    }
    NodeReads& nodeReads = reads[node.Path()];
    if (nodeReads.running) {
        if (!nodeReads.waiting) nodeReads.waiting = std::make_shared<ReadBatch>();
        nodeReads.waiting->handlers.emplace_back(std::move(onValue), std::move(onError));
        return;
    }
    auto batch = std::make_shared<ReadBatch>();
    batch->handlers.emplace_back(std::move(onValue), std::move(onError));
    StartRead(node, std::move(batch));
}

void RestDatabase::StartRead(const DatabaseReference& node, std::shared_ptr<ReadBatch> batch) {
    NodeReads& nodeReads = reads[node.Path()];
    nodeReads.running = batch;
    Engine::MainThreadQueue* queue = &tasks;
    // The tasks reach this database only while their batch is active, which it stops being when the
    // database is destroyed; both happen on the main thread.
    nodeReads.reader = std::make_unique<NodeReader>(
        address, settings, node,
        [this, queue, batch, node](std::string json) {
            auto shared = std::make_shared<const std::string>(std::move(json));
            queue->Post([this, batch, node, json = std::move(shared)] {
                if (!batch->active) return;  // the database may be gone: not even a call through it
                FinishRead(node, batch, [&](const ValueHandler& onValue, const ErrorHandler&) {
                    if (onValue) onValue(DataSnapshot(node.Key(), json));
                });
            });
        },
        [this, queue, batch, node](std::string message) {
            queue->Post([this, batch, node, message = std::move(message)] {
                if (!batch->active) return;
                FinishRead(node, batch, [&](const ValueHandler&, const ErrorHandler& onError) {
                    if (onError) onError(DatabaseError(message));
                });
            });
        });
}

// Called only for an active batch, that is while the database lives.
void RestDatabase::FinishRead(const DatabaseReference& node, const std::shared_ptr<ReadBatch>& batch,
                              const std::function<void(const ValueHandler&, const ErrorHandler&)>& deliver) {
    batch->active = false;
    NodeReads& nodeReads = reads[node.Path()];
    // The worker is past its callback; joining it takes moments.
    nodeReads.reader.reset();
    nodeReads.running = nullptr;
    // The next read starts before the handlers run, so a handler that asks again joins the one after.
    if (auto waiting = std::move(nodeReads.waiting)) StartRead(node, std::move(waiting));
    for (const auto& [onValue, onError] : batch->handlers) deliver(onValue, onError);
}

}  // namespace Services::Database
