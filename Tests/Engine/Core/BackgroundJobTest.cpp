/*
 * Checks the two halves of a background job: the work runs on another thread, and the function it
 * returns runs on whichever thread drains the queue, here the test's own. The end of a job's scope
 * waits for its work, so what the work captures by reference must outlive the job.
 */
#include "Engine/Core/BackgroundJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "Engine/Core/LogCapture.h"

namespace Engine {
namespace {

// Drains until something has arrived, for at most five seconds of real time.
void DrainUntil(MainThreadQueue& queue, const bool& arrived) {
    // "arrived" can be a plain bool because the answer sets it inside Drain, on this same thread.
    // Running out of time is not reported here; the caller has to check the flag.
    for (int waited = 0; !arrived && waited < 5000; ++waited) {
        queue.Drain();
        if (!arrived) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(BackgroundJob, WorksOffTheMainThreadAndAnswersOnIt) {
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workedOn;
    std::thread::id answeredOn;
    bool arrived = false;
    {
        BackgroundJob job;
        job.Start(queue, [&]() -> std::function<void()> {
            workedOn = std::this_thread::get_id();
            return [&] {
                answeredOn = std::this_thread::get_id();
                arrived = true;
            };
        });
        DrainUntil(queue, arrived);
    }
    ASSERT_TRUE(arrived);
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(answeredOn, mainThread);
}

TEST(BackgroundJob, AFailedWorkBecomesOneLogLineOnTheMainThread) {
    MainThreadQueue queue;
    LogCapture log;
    {
        BackgroundJob job;
        // The return type is spelled out because a lambda that only throws would otherwise return
        // void.
        job.Start(queue, []() -> std::function<void()> { throw std::runtime_error("no room"); });
    }  // waits for the work
    // One drain is enough, since the work has already ended; the failure is logged from here.
    queue.Drain();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Background work failed: no room"));
}

}  // namespace
}  // namespace Engine
