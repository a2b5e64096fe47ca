#pragma once
// A thread-safe queue of work for the main thread. Any thread may Enqueue;
// the engine drains it once per frame step, in the order it was queued.

#include <functional>
#include <mutex>
#include <vector>

namespace vl {

class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> fn);
    // Runs everything queued before the call; work queued while draining
    // waits for the next drain. Returns how many ran.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex mu_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace vl
