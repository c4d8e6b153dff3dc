/*
 * Answers every listen and every read with an error, delivered as a queued task. Each task holds
 * only a weak pointer to the shared set of listener ids, so when it runs it can tell whether the
 * database, and for a listen the listener, is still there.
 */
#include "Services/Database/UnavailableDatabase.h"

#include <utility>

#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Core/World.h"

namespace Services::Database {

UnavailableDatabase::UnavailableDatabase(Engine::MainThreadQueue* tasks) : tasks(tasks) {}

Database::ListenerId UnavailableDatabase::Listen(const DatabaseReference& node, ValueHandler,
                                                 ErrorHandler onError) {
    const ListenerId id = ++lastId;
    shared->listeners.insert(id);
    Post([life = std::weak_ptr<Shared>(shared), id, error = ErrorFor(node), onError = std::move(onError)] {
        // An Unlisten made before this task runs has already erased the id, so the handler is not
        // called.
        const auto state = life.lock();
        if (state && state->listeners.count(id) != 0 && onError) onError(error);
    });
    return id;
}

void UnavailableDatabase::Unlisten(ListenerId id) { shared->listeners.erase(id); }

void UnavailableDatabase::ReadOnce(const DatabaseReference& node, ValueHandler, ErrorHandler onError) {
    Post([life = std::weak_ptr<Shared>(shared), error = ErrorFor(node), onError = std::move(onError)] {
        // A read has no id to cancel, so only the database's own lifetime is checked.
        if (!life.expired() && onError) onError(error);
    });
}

void UnavailableDatabase::Post(std::function<void()> task) const {
    if (tasks != nullptr) {
        tasks->Post(std::move(task));
    } else if (Engine::World::HasCurrent()) {
        Engine::World::Current().Tasks().Post(std::move(task));
    }
}

DatabaseError UnavailableDatabase::ErrorFor(const DatabaseReference& node) {
    return DatabaseError("no database is connected, so node \"" + node.Path() + "\" cannot be read");
}

}  // namespace Services::Database
