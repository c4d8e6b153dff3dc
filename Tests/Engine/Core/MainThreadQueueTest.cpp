/*
 * Posts small tasks to a MainThreadQueue and drains them on the test's own thread, checking which
 * ran, in what order, and how many are still pending. Most tasks append a number to a list in the
 * fixture, so that list records execution while PendingCount shows what is left. A drain takes the
 * tasks that were waiting when it began; later ones stay for the next drain.
 */
#include "Engine/Core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::MainThreadQueue;

class MainThreadQueueTest : public ::testing::Test {
protected:
    void PostRecording(int value) {
        queue.Post([this, value] { ran.push_back(value); });
    }

    MainThreadQueue queue;
    std::vector<int> ran;
};

TEST_F(MainThreadQueueTest, DrainRunsPendingTasksInPostingOrder) {
    for (int i = 0; i < 5; ++i) PostRecording(i);
    EXPECT_EQ(queue.PendingCount(), 5u);
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.PendingCount(), 0u);
    queue.Drain();
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(MainThreadQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
    queue.Post([this] {
        ran.push_back(1);
        // Posted during the first drain, so 3 lands behind 2: ran is {1, 2} with one task pending,
        // then {1, 2, 3} after the second drain.
        PostRecording(3);
    });
    PostRecording(2);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, ClearDropsPendingTasks) {
    PostRecording(1);
    PostRecording(2);
    queue.Clear();
    EXPECT_EQ(queue.PendingCount(), 0u);
    queue.Drain();
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadQueueTest, ClearFromATaskDropsTheRestOfTheDrain) {
    PostRecording(1);
    queue.Post([this] { queue.Clear(); });
    PostRecording(2);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, ThrowingTaskLeavesTheLaterTasksPending) {
    PostRecording(1);
    // The throwing task is used up by the drain that runs it: of three posted, one has run, one
    // has thrown and one is left for the second drain.
    queue.Post([] { throw std::runtime_error("download vanished"); });
    PostRecording(2);
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(queue.PendingCount(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// Draining goes on while the workers post, as the game loop would.
TEST_F(MainThreadQueueTest, PostsFromSeveralThreadsAllArriveInTheirOrder) {
    constexpr int threadCount = 4;
    constexpr int postsPerThread = 2000;
    // One list per worker, appended to only by tasks that run on the draining thread, so the lists
    // need no lock.
    std::vector<std::vector<int>> received(threadCount);
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < threadCount; ++worker) {
        workers.emplace_back([&, worker] {
            for (int i = 0; i < postsPerThread; ++i) {
                queue.Post([&received, worker, i] { received[worker].push_back(i); });
            }
            ++finishedThreads;
        });
    }
    while (finishedThreads < threadCount) queue.Drain();
    for (std::thread& worker : workers) worker.join();
    // The last posts can arrive after the loop's final drain and before it sees the finished
    // count, so this drain picks up what is left.
    queue.Drain();

    std::vector<int> inOrder(postsPerThread);
    for (int i = 0; i < postsPerThread; ++i) inOrder[i] = i;
    for (int worker = 0; worker < threadCount; ++worker) EXPECT_EQ(received[worker], inOrder) << "worker " << worker;
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, EmptyTaskIsIgnored) {
    queue.Post(nullptr);
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_NO_THROW(queue.Drain());
}

TEST_F(MainThreadQueueTest, EveryPostFromAnyThreadWakesTheMainThreadUntilTheWakeUpIsRemoved) {
    std::atomic<int> wakes{0};
    queue.SetWakeUp([&wakes] { ++wakes; });
    std::thread worker([this] {
        PostRecording(1);
        PostRecording(2);
    });
    worker.join();
    // An empty task wakes nobody, so the count stays at the worker's two posts.
    queue.Post(nullptr);
    EXPECT_EQ(wakes, 2);

    queue.SetWakeUp(nullptr);
    PostRecording(3);
    EXPECT_EQ(wakes, 2);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
