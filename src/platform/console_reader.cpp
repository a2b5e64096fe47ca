/*
 * Turns bytes from a file descriptor into lines and passes each to the dispatcher as a task.
 * ReadLoop runs on its own thread and sleeps in poll on two descriptors, the input and a pipe that
 * Stop writes to. The counters under mu_ let WaitForInput sleep until a line is queued or the
 * input ends.
 */
#include "platform/console_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/main_thread_dispatcher.h"

namespace vl {

ConsoleReader::ConsoleReader(MainThreadDispatcher& dispatcher, int fd, LineHandler onLine)
    : dispatcher_(dispatcher), fd_(fd), onLine_(std::move(onLine)) {
    if (!onLine_) onLine_ = [](const std::string& line) { Console::Run(line); };
}

ConsoleReader::~ConsoleReader() {
    Stop();
}

void ConsoleReader::Start() {
    if (thread_.joinable()) return;
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    thread_ = std::thread([this] { ReadLoop(); });
}

void ConsoleReader::Stop() {
    if (!thread_.joinable()) return;
    if (wake_[1] >= 0) {
        char c = 1;
        while (::write(wake_[1], &c, 1) < 0 && errno == EINTR) {
        }
    }
    thread_.join();
    // Closed only after the join, since the thread polls the pipe until it ends.
    for (int& fd : wake_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

bool ConsoleReader::WaitForInput() {
    std::unique_lock lk(mu_);
    cv_.wait(lk, [&] { return queued_ > seen_ || finished_.load(); });
    if (queued_ > seen_) {
        // Catches up with all lines so far: three lines queued between two calls give one true,
        // not three.
        seen_ = queued_;
        return true;
    }
    return false;
}

void ConsoleReader::Queue(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The handler is captured by value: the task stays valid after the reader is gone.
    dispatcher_.Enqueue([fn = onLine_, line = std::move(line)] { fn(line); });
    {
        // Counted after Enqueue, so a caller woken by WaitForInput finds the task already handed
        // over.
        std::lock_guard lk(mu_);
        ++queued_;
    }
    cv_.notify_all();
}

void ConsoleReader::ReadLoop() {
    std::string pending;
    char buf[4096];
    bool stopped = false;
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        int n = ::poll(fds, wake_[0] >= 0 ? 2 : 1, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (wake_[0] >= 0 && (fds[1].revents & POLLIN)) {
            stopped = true;
            break;
        }
        // A hang-up or error is read too: read then returns the remaining bytes, 0 or an error,
        // and the last two end the loop.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;
        pending.append(buf, static_cast<size_t>(got));
        // A read may end inside a line: "sa" and then "ve\nhe" queue "save" and keep "he" for the
        // next read.
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            Queue(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
    // A last line without its line break still counts, unless we were stopped.
    if (!stopped && !pending.empty()) Queue(std::move(pending));
    {
        // Set under the lock, so WaitForInput cannot miss the change between its test and its
        // sleep.
        std::lock_guard lk(mu_);
        finished_ = true;
    }
    cv_.notify_all();
}

}  // namespace vl
