/*
 * Checks a queue of functions that several threads may fill while one thread runs them. A drain
 * runs what was queued when it began, in posting order, and returns how many functions ran;
 * whatever is posted meanwhile waits for the next drain. The posted lambdas write to locals of the
 * test by reference, so each test drains the queue while those locals still exist. The threaded
 * tests use promises or a counter to fix the order of events and put a time limit on each wait for
 * them.
 */
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(MainThreadQueueOrder, RunsInPostingOrder) {
    // The descending batch tells posting order apart from sorted order, and the empty one covers a
    // drain with nothing to do.
    const std::vector<std::vector<int>> batches{{}, {7}, {1, 2, 3}, {5, 4, 3, 2, 1, 0}};
    for (const auto& batch : batches) {
        eng::MainThreadQueue queue;
        std::vector<int> ran;
        // The value is captured by copy because `v` is gone by the time the function runs.
        for (int v : batch) queue.post([&ran, v] { ran.push_back(v); });
        EXPECT_EQ(queue.empty(), batch.empty());
        EXPECT_EQ(queue.drainOnMainThread(), batch.size());
        EXPECT_EQ(ran, batch);
        EXPECT_TRUE(queue.empty());
    }
}

TEST(MainThreadQueueOrder, EachFunctionRunsOnce) {
    eng::MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] { ran.push_back("a"); });
    queue.drainOnMainThread();
    queue.post([&] { ran.push_back("b"); });
    queue.drainOnMainThread();
    EXPECT_EQ(queue.drainOnMainThread(), 0u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST(MainThreadQueueOrder, EmptyFunctionsAreIgnored) {
    eng::MainThreadQueue queue;
    queue.post(nullptr);
    queue.post(eng::MainThreadQueue::Task{});
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.drainOnMainThread(), 0u);
}

TEST(MainThreadQueueOrder, TheProcessQueueIsOneInstance) {
    eng::MainThreadQueue& queue = eng::MainThreadQueue::instance();
    EXPECT_EQ(&queue, &eng::MainThreadQueue::instance());
    // The instance is shared by the whole process, so anything left in it is run off first.
    queue.drainOnMainThread();
    bool ran = false;
    queue.post([&] { ran = true; });
    eng::MainThreadQueue::instance().drainOnMainThread();
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueueDuringDrain, APostFromADrainedFunctionWaitsForTheNextDrain) {
    eng::MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("posted while draining"); });
    });
    queue.post([&] { ran.push_back("second"); });
    // The nested post is not counted: two functions were queued when the drain began.
    EXPECT_EQ(queue.drainOnMainThread(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.drainOnMainThread(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted while draining"}));
}

TEST(MainThreadQueueDuringDrain, AFunctionThatRepostsItselfRunsOncePerDrain) {
    eng::MainThreadQueue queue;
    int runs = 0;
    // A lambda cannot name itself, so it goes through a named std::function captured by reference,
    // which must outlive each run.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    for (int frame = 1; frame <= 3; ++frame) {
        // If a drain also took functions posted while it ran, this call would never return.
        queue.drainOnMainThread();
        EXPECT_EQ(runs, frame);
    }
    queue.drainOnMainThread();  // leaves one queued; dropped with the queue
}

TEST(MainThreadQueueDuringDrain, APostFromAnotherThreadDuringADrainWaitsForTheNextDrain) {
    eng::MainThreadQueue queue;
    std::vector<std::string> ran;
    std::promise<void> draining;
    std::promise<void> posted;
    std::future<void> postedDone = posted.get_future();
    // The two promises force the other thread's post to land in the middle of the drain. If
    // posting had to wait for the drain to end, the wait below would time out and fail instead of
    // hanging.
    queue.post([&] {
        ran.push_back("blocking");
        draining.set_value();
        // Bounded: the other thread posts right away.
        EXPECT_EQ(postedDone.wait_for(10s), std::future_status::ready);
    });
    std::thread other([&] {
        draining.get_future().wait();
        queue.post([&] { ran.push_back("from other thread"); });
        posted.set_value();
    });
    EXPECT_EQ(queue.drainOnMainThread(), 1u);
    other.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"blocking"}));
    EXPECT_EQ(queue.drainOnMainThread(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"blocking", "from other thread"}));
}

TEST(MainThreadQueueThreads, ConcurrentPostersKeepTheirOwnOrderAndRunOnTheDrainingThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    eng::MainThreadQueue queue;
    // No lock is needed as long as the functions run on the draining thread alone, which
    // `offMainThread` checks.
    std::vector<std::vector<int>> seen(kThreads);  // touched only by drained functions
    std::atomic<bool> offMainThread{false};
    const std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) offMainThread = true;
                    seen[t].push_back(i);
                });
            // Raised after the thread's last post, so a count of kThreads means that all 2000
            // functions have been queued.
            ++finished;
        });

    // Drain like a frame loop while the posters run, with a deadline instead of trust.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (finished.load() < kThreads && std::chrono::steady_clock::now() < deadline) {
        queue.drainOnMainThread();
        std::this_thread::yield();
    }
    for (auto& p : posters) p.join();
    // Picks up what was posted after the loop's last drain. It must follow the joins, or a late
    // post could be missed.
    queue.drainOnMainThread();

    EXPECT_FALSE(offMainThread.load());
    std::vector<int> expected(kPerThread);
    for (int i = 0; i < kPerThread; ++i) expected[i] = i;
    // Only the order within one thread is fixed; how the threads interleave is left open.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], expected) << "thread " << t;
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueueFailure, AThrowingFunctionLeavesTheRestQueuedInOrder) {
    eng::MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] { ran.push_back("a"); });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ran.push_back("b"); });
    queue.post([&] { ran.push_back("c"); });
    EXPECT_THROW(queue.drainOnMainThread(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    queue.post([&] { ran.push_back("later"); });
    // The function that threw is used up and not tried again, so "b", "c" and "later" make three.
    EXPECT_EQ(queue.drainOnMainThread(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "later"}));
}

}  // namespace
