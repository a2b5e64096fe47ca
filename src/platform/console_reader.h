#pragma once
// Reads developer-console lines from a file descriptor (stdin for --console)
// on a thread of its own and hands each line to the main thread through the
// engine's dispatcher, where `onLine` runs it (by default Console::Run).
//
// Stop() (or the destructor) wakes the thread and joins it, so the reader
// must be stopped before the dispatcher it feeds goes away.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vl {

class MainThreadDispatcher;

class ConsoleReader {
  public:
    using LineHandler = std::function<void(const std::string& line)>;

    explicit ConsoleReader(MainThreadDispatcher& dispatcher, int fd = 0, LineHandler onLine = {});
    ~ConsoleReader();
    ConsoleReader(const ConsoleReader&) = delete;
    ConsoleReader& operator=(const ConsoleReader&) = delete;

    void Start();
    void Stop();

    // No more lines will come: the input ended (end of file or a read error,
    // every line before it queued) or the reader was stopped.
    bool finished() const { return finished_.load(); }

    // Blocks until a line has been queued since the previous call (true) or
    // the input has ended with nothing new (false). Lets a headless console
    // session wait for the next command instead of spinning the clock.
    bool WaitForInput();

  private:
    void ReadLoop();
    void Queue(std::string line);

    MainThreadDispatcher& dispatcher_;
    int fd_;
    LineHandler onLine_;
    std::thread thread_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> finished_{false};
    std::mutex mu_;
    std::condition_variable cv_;
    long queued_ = 0;  // lines handed to the dispatcher (guarded by mu_)
    long seen_ = 0;    // lines WaitForInput has reported
};

}  // namespace vl
