/*
 * Feeds a ConsoleReader through a pipe and checks that its lines wait in the dispatcher until
 * Drain runs them on the calling thread. One test passes its own line handler, the other relies on
 * the default, which runs each line as a console command.
 */
#include "platform/console_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/main_thread_dispatcher.h"

using namespace vl;

// Lines come in on the reader's thread and run only when the main thread
// drains the dispatcher.
TEST(ConsoleReader, HandsLinesToTheMainThread) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    MainThreadDispatcher dispatcher;
    std::vector<std::string> lines;
    ConsoleReader reader(dispatcher, fds[0], [&](const std::string& l) { lines.push_back(l); });
    reader.Start();
    // Covers the ways a line can end: "\r\n" is stripped whole, an empty line is still handed
    // over, and the unfinished last line is delivered when the input closes.
    const char input[] = "save\r\n\nconsole a b\nlast without newline";
    ASSERT_EQ(::write(fds[1], input, sizeof input - 1), static_cast<ssize_t>(sizeof input - 1));
    ::close(fds[1]);

    // WaitForInput returns false once the input is used up, which ends the loop. How many waits
    // that takes depends on how the reads fall, so only a minimum of one is checked.
    int waits = 0;
    while (reader.WaitForInput()) ++waits;
    EXPECT_TRUE(reader.finished());
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(lines.empty()) << "nothing runs before the main thread drains";
    dispatcher.Drain();
    EXPECT_EQ(lines, (std::vector<std::string>{"save", "", "console a b", "last without newline"}));
    reader.Stop();
    ::close(fds[0]);
}

TEST(ConsoleReader, RunsConsoleLinesByDefaultAndStopsWhileWaiting) {
    std::vector<std::string> got;
    Console::Register("echo", "", [&](const std::vector<std::string>& args) { got = args; });
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    MainThreadDispatcher dispatcher;
    {
        ConsoleReader reader(dispatcher, fds[0]);
        reader.Start();
        ASSERT_EQ(::write(fds[1], "echo hi\n", 8), 8);
        EXPECT_TRUE(reader.WaitForInput());
        dispatcher.Drain();
        EXPECT_EQ(got, (std::vector<std::string>{"hi"}));
        // The input stays open: the destructor must wake the blocked thread.
    }
    ::close(fds[1]);
    ::close(fds[0]);
    // The handler refers to a local of this test, so it must not stay registered after the test
    // returns.
    Console::Unregister("echo");
}
