#include "platform/report_queue.h"

#include <algorithm>
#include <exception>

#include "platform/log.h"

// In a browser build without threads the calls come from the browser's own
// timers instead of a thread: still later, never from inside the call that
// posted them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten.h>

#include <unordered_set>
#define VL_REPORT_THREAD 0
#else
#define VL_REPORT_THREAD 1
#endif

namespace vl {

#if !VL_REPORT_THREAD
namespace {
// The queues alive: a timer that fires after its queue is gone does nothing.
std::unordered_set<ReportQueue*>& LiveQueues() {
    static std::unordered_set<ReportQueue*> live;
    return live;
}
}  // namespace

void ReportQueue::RunDueLater(void* queue) {
    auto* self = static_cast<ReportQueue*>(queue);
    if (LiveQueues().count(self)) self->RunDue();
}

void ReportQueue::RunDue() {
    std::unique_lock lk(mu_);
    while (!stop_ && !tasks_.empty()) {
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(tasks_.front().due - Clock::now());
        if (wait.count() > 0) {
            emscripten_async_call(&ReportQueue::RunDueLater, this, static_cast<int>(wait.count()));
            return;
        }
        Task t = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        busy_ = true;
        lk.unlock();
        RunOne(t.fn);
        lk.lock();
        busy_ = false;
    }
}
#endif

ReportQueue::ReportQueue(std::string name) : name_(std::move(name)) {
#if VL_REPORT_THREAD
    worker_ = std::thread([this] { Run(); });
#else
    LiveQueues().insert(this);
#endif
}

ReportQueue::~ReportQueue() {
#if !VL_REPORT_THREAD
    LiveQueues().erase(this);
#endif
    Shutdown();
}

void ReportQueue::RunOne(const std::function<void()>& fn) const {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(name_ + ": a listener threw: " + e.what());
    } catch (...) {
        Log::Error(name_ + ": a listener threw a non-standard exception");
    }
}

void ReportQueue::Shutdown() {
    std::vector<Task> dropped;
    {
        std::lock_guard lk(mu_);
        if (stop_ && !worker_.joinable()) return;
        stop_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
    // The dropped calls (and what they hold) go here, outside the lock.
    dropped.clear();
}

void ReportQueue::Post(std::chrono::milliseconds delay, std::function<void()> fn) {
    {
        std::lock_guard lk(mu_);
        if (stop_) return;
        Task t{Clock::now() + delay, nextSeq_++, std::move(fn)};
        auto at =
            std::upper_bound(tasks_.begin(), tasks_.end(), t, [](const Task& a, const Task& b) {
                return a.due < b.due || (a.due == b.due && a.seq < b.seq);
            });
        tasks_.insert(at, std::move(t));
    }
#if VL_REPORT_THREAD
    wake_.notify_all();
#else
    emscripten_async_call(&ReportQueue::RunDueLater, this, static_cast<int>(delay.count()));
#endif
}

void ReportQueue::Run() {
    std::unique_lock lk(mu_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lk);
            continue;
        }
        // A copy: the queue may grow, and move its tasks, while this waits.
        const Clock::time_point due = tasks_.front().due;
        if (Clock::now() < due) {
            wake_.wait_until(lk, due);
            continue;
        }
        {
            Task t = std::move(tasks_.front());
            tasks_.erase(tasks_.begin());
            busy_ = true;
            lk.unlock();
            RunOne(t.fn);
        }  // the task and what it holds are released before the lock is taken again
        lk.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

bool ReportQueue::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lk(mu_);
    return idle_.wait_for(lk, timeout, [this] { return stop_ || (tasks_.empty() && !busy_); });
}

}  // namespace vl
