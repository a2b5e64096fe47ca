#pragma once
// Calls run later and in order of their due time, away from the caller: on a
// thread of the queue's own, or (in a browser build without threads) from
// the browser's timers. The simulated ad network delivers its reports
// through one, as a real SDK would from its own thread.
//
// A call that throws is logged under the queue's name; the queue goes on.
// Shutdown (and the destructor) stops the thread and drops what is still
// queued, releasing what those calls hold outside the lock.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vl {

class ReportQueue {
  public:
    explicit ReportQueue(std::string name);
    ~ReportQueue();
    ReportQueue(const ReportQueue&) = delete;
    ReportQueue& operator=(const ReportQueue&) = delete;

    // Runs `fn` once `delay` has passed; after calls posted before it with
    // the same due time. Ignored once shut down.
    void Post(std::chrono::milliseconds delay, std::function<void()> fn);
    // Stops the thread; calls not yet run are dropped. Safe to call again.
    void Shutdown();
    // Waits until every call posted so far has run and none is running.
    // False when `timeout` ran out first. True at once after Shutdown.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

  private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t seq;
        std::function<void()> fn;
    };

    void RunOne(const std::function<void()>& fn) const;
    void Run();
    // Without threads: the due calls, run from a browser timer, and that
    // timer's entry point.
    void RunDue();
    static void RunDueLater(void* queue);

    std::string name_;
    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // sorted by (due, seq)
    std::uint64_t nextSeq_ = 0;
    bool stop_ = false;
    bool busy_ = false;
    std::thread worker_;
};

}  // namespace vl
