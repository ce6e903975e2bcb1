#pragma once
// Hands work from any thread to the main thread. post() may be called from any thread at
// any time; the frame loop calls drainOnMainThread() at the start of each frame, which
// runs, in posting order, exactly the functions posted before it started. Functions
// posted while a drain runs (from inside a drained function or from another thread)
// wait for the next drain, so one drain always ends. If a function throws, the ones not
// yet run go back to the front of the queue, in order, and the exception propagates.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // The queue the frame loop drains.
    static MainThreadQueue& instance();

    void post(Task task);  // an empty function is ignored
    // Returns how many functions ran.
    std::size_t drainOnMainThread();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> pending_;
};

}  // namespace eng
