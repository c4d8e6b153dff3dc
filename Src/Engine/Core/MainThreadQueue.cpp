#include "Engine/Core/MainThreadQueue.h"

#include <utility>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex);
    entries.push_back({nextTicket++, std::move(task)});
    // Under the lock, so once SetWakeUp has replaced it the old wake-up is never called again.
    if (wake) wake();
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex);
    wake = std::move(wakeUp);
}

void MainThreadQueue::Drain() {
    std::uint64_t lastTicket = 0;
    {
        std::lock_guard lock(mutex);
        if (entries.empty()) return;
        lastTicket = nextTicket - 1;
    }
    // Tasks are taken one at a time and run unlocked, so a task may post, clear or count freely.
    std::function<void()> task;
    while (PopUpTo(lastTicket, task)) {
        task();
        task = nullptr;
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

bool MainThreadQueue::PopUpTo(std::uint64_t lastTicket, std::function<void()>& task) {
    std::lock_guard lock(mutex);
    if (entries.empty() || entries.front().ticket > lastTicket) return false;
    task = std::move(entries.front().task);
    entries.pop_front();
    return true;
}

}  // namespace Engine
