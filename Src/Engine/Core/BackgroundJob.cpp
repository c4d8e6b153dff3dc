#include "Engine/Core/BackgroundJob.h"

#include <exception>
#include <utility>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// Runs the work and hands its answer to the main thread; a failure becomes one log line there.
void RunAndPost(MainThreadQueue& queue, const BackgroundJob::Work& work) {
    try {
        queue.Post(work());
    } catch (const std::exception& failure) {
        queue.Post([message = std::string(failure.what())] { Log::Error("Background work failed: " + message); });
    }
}

}  // namespace

BackgroundJob::~BackgroundJob() {
    if (worker.joinable()) worker.join();
}

void BackgroundJob::Start(MainThreadQueue& queue, Work work) {
    if (worker.joinable()) worker.join();
#ifdef __EMSCRIPTEN__
    queue.Post([&queue, work = std::move(work)] { RunAndPost(queue, work); });
#else
    worker = std::thread([&queue, work = std::move(work)] { RunAndPost(queue, work); });
#endif
}

}  // namespace Engine
