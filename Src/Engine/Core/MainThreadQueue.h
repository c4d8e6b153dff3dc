#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

// Hands work from other threads (downloads, loaders) back to the main thread, which runs it once a
// frame. Only the main thread calls Drain.
class MainThreadQueue {
public:
    // Safe from any thread. An empty function is ignored.
    void Post(std::function<void()> task);

    // Runs, in posting order, the tasks that were pending when Drain began. Tasks they post wait for
    // the next Drain. If a task throws, the tasks after it stay pending and the exception goes on.
    void Drain();

    // Drops every pending task, including the rest of a Drain in progress.
    void Clear();

    std::size_t PendingCount() const;

    // Called after every Post, on the posting thread, so a main thread asleep until its next event
    // wakes for the task. It runs under the queue's lock: it must be quick and must not use the queue.
    // Empty to call nothing.
    void SetWakeUp(std::function<void()> wakeUp);

private:
    struct Entry {
        std::uint64_t ticket;
        std::function<void()> task;
    };

    bool PopUpTo(std::uint64_t lastTicket, std::function<void()>& task);

    mutable std::mutex mutex;
    std::deque<Entry> entries;
    std::uint64_t nextTicket = 0;
    std::function<void()> wake;
};

}  // namespace Engine
