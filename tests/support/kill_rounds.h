#pragma once
// The kill test's rounds, shared by the save store's test and the save
// record's: a child process writes numbered records in a loop, telling the
// parent each number just before it begins writing it; the parent lets it
// begin 0 to 2 writes, kills it with SIGKILL somewhere in the next stretch,
// and then checks what the folder holds against the last number begun.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

class KillRounds {
  public:
    // Kills spread over about one write's time (`writeOnce`, measured here)
    // land in every phase of a write, in a fast build and a slow one.
    KillRounds(std::uint32_t seed, const std::function<void()>& writeOnce) : rng_(seed) {
        const auto t0 = std::chrono::steady_clock::now();
        writeOnce();
        const long us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
        spreadUs_ = static_cast<unsigned>(std::clamp<long>(us * 5 / 4, 50, 20000));
    }

    // One child writing from the next number on, killed; the last number it
    // began (-1: none), or nullopt when the round itself could not be run.
    std::optional<long> Kill(const std::function<void(long)>& write, const char* whoStopped) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return std::nullopt;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "no fork";
            return std::nullopt;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (long seq = next_;; ++seq) {
                if (::write(fds[1], &seq, sizeof seq) != sizeof seq) ::_exit(3);
                write(seq);
            }
        }
        ::close(fds[1]);
        long last = -1;
        const int wanted = static_cast<int>(rng_() % 3);
        for (int got = 0; got < wanted; ++got)
            if (::read(fds[0], &last, sizeof last) != sizeof last) break;
        if (unsigned us = rng_() % spreadUs_) ::usleep(us);
        ::kill(pid, SIGKILL);
        int status = 0;
        const bool reaped = ::waitpid(pid, &status, 0) == pid;
        for (long seq; ::read(fds[0], &seq, sizeof seq) == sizeof seq;) last = seq;
        ::close(fds[0]);
        if (!reaped || !WIFSIGNALED(status)) {
            ADD_FAILURE() << whoStopped;
            return std::nullopt;
        }
        return last;
    }

    // What the folder holds after round `round`: the record's number `now`
    // must be the last begun or the one before (the one stored when nothing
    // began), the backup's whole and no newer. `act` names a write ("save",
    // "write"), `seen` what `now` is ("loaded", "record").
    void Check(int round, long last, long now, std::optional<long> backup, const char* act, const char* seen) {
        if (last < 0) {
            ASSERT_EQ(now, stored_) << "round " << round << ": changed though no " << act << " began";
        } else {
            const long before = last == next_ ? stored_ : last - 1;
            ASSERT_TRUE(now == last || now == before)
                << "round " << round << ": " << seen << " " << now << ", last begun " << last;
            if (now == before) ++killedMid_;
            next_ = last + 1;
        }
        if (backup) {
            ASSERT_GE(*backup, 0) << "round " << round << ": the backup is broken (" << *backup << ")";
            ASSERT_LE(*backup, now) << "round " << round;
        }
        stored_ = now;
    }

    // Rounds whose kill landed inside a write.
    int killedMid() const { return killedMid_; }

  private:
    std::mt19937 rng_;
    unsigned spreadUs_ = 50;
    long stored_ = 0;  // what the record held after the last round
    long next_ = 1;    // the first number the next child writes
    int killedMid_ = 0;
};
