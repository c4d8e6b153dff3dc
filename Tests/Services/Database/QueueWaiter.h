#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "Engine/Core/MainThreadQueue.h"

namespace Testing {

// Drains `queue` as the main thread would, every few milliseconds, until `done` holds or `timeout`
// has passed. Returns whether `done` held.
inline bool DrainUntil(Engine::MainThreadQueue& queue, const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        queue.Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Waits, without draining, until `queue` holds at least `count` tasks.
inline bool WaitForPending(Engine::MainThreadQueue& queue, std::size_t count,
                           std::chrono::milliseconds timeout = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (queue.PendingCount() < count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace Testing
