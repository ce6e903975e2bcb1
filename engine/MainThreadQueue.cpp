/*
 * Collects functions from any thread under a mutex and runs them in batches on the thread that
 * drains.
 */
#include "engine/MainThreadQueue.h"

#include <iterator>
#include <utility>

namespace eng {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drainOnMainThread() {
    std::vector<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap leaves pending_ empty, so a function posted by a running task lands in the next
        // batch.
        batch.swap(pending_);
    }
    // Run without the lock so tasks and other threads can post freely.
    std::size_t i = 0;
    try {
        for (; i < batch.size(); ++i) batch[i]();
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        // i still names the function that threw, and + 1 leaves it out: if the second of four
        // throws, i is 1 and the last two go back ahead of newer posts.
        pending_.insert(pending_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                        std::make_move_iterator(batch.end()));
        throw;
    }
    return batch.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

}  // namespace eng
