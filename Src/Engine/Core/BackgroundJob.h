#pragma once

#include <functional>
#include <thread>

#include "Engine/Core/MainThreadQueue.h"

namespace Engine {

// One piece of work at a time away from the main thread: the work runs on a thread of its own and
// returns what the main thread is to do with its result, which goes through the main-thread queue.
// In a build without threads (the browser) the work runs on the main thread instead, at the queue's
// next drain, so a frame is drawn before it starts. Destroying the job waits for work in progress;
// what that work returns may still reach the queue, so it must check that its receiver is alive.
class BackgroundJob {
public:
    using Work = std::function<std::function<void()>()>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob();

    // Waits for the previous work first, if any is still running.
    void Start(MainThreadQueue& queue, Work work);

private:
    std::thread worker;
};

}  // namespace Engine
