#pragma once

#include <memory>
#include <set>
#include <string>

#include "Services/Database/Database.h"

namespace Engine {
class MainThreadQueue;
}

namespace Services::Database {

// The database of a game that runs without a backend: every listen and every read ends in an error,
// so the game falls back on what it has stored.
class UnavailableDatabase final : public Database {
public:
    // Handlers go through `tasks`; without one, through the running world's queue, and are dropped
    // when no world runs.
    explicit UnavailableDatabase(Engine::MainThreadQueue* tasks = nullptr);

    ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;
    void Unlisten(ListenerId id) override;
    void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) override;

private:
    struct Shared {
        std::set<ListenerId> listeners;
    };

    void Post(std::function<void()> task) const;
    static DatabaseError ErrorFor(const DatabaseReference& node);

    Engine::MainThreadQueue* tasks;
    ListenerId lastId = 0;
    // Queued errors check here that their listener, and the database, are still there.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace Services::Database
