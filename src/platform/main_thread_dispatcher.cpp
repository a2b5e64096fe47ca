/*
 * Tasks are swapped out under the mutex and run with it released, so a task may itself call
 * Enqueue without a deadlock.
 */
#include "platform/main_thread_dispatcher.h"

#include "platform/log.h"

namespace vl {

void MainThreadDispatcher::Enqueue(std::function<void()> fn) {
    std::lock_guard lk(mu_);
    queue_.push_back(std::move(fn));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lk(mu_);
        work.swap(queue_);
    }
    for (auto& fn : work) {
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread task failed: ") + e.what());
        }
    }
    // Counts empty functions and tasks that threw as well as those that finished.
    return static_cast<int>(work.size());
}

bool MainThreadDispatcher::Empty() const {
    std::lock_guard lk(mu_);
    return queue_.empty();
}

}  // namespace vl
