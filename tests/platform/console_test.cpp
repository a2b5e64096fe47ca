/*
 * Checks how Console splits a line into a command and its arguments, what Run returns, and how
 * commands are removed. Commands and log lines are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

using namespace vl;

namespace {
struct ConsoleTest : ::testing::Test {
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Runs even when an assertion fails, so no command is left holding references to a finished
    // test's locals. Removing a name that is already gone is fine.
    void TearDown() override {
        Console::Unregister("echo");
        Console::Unregister("once");
        Log::SetEcho(true);
    }
};
}  // namespace

TEST_F(ConsoleTest, RunsCommandsWithTheirArguments) {
    std::vector<std::string> got;
    Console::Register("echo", "回显", [&](const std::vector<std::string>& args) { got = args; });
    EXPECT_TRUE(Console::Has("echo"));
    // Runs of spaces and tabs separate the words, and the command name is not among the arguments.
    EXPECT_TRUE(Console::Run("  echo  a\tb  "));
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(Console::Run(""));
    EXPECT_FALSE(Console::Run("nosuch 1"));
    EXPECT_TRUE(Log::Contains("unknown command 'nosuch'"));

    EXPECT_TRUE(Console::Run("help"));
    EXPECT_TRUE(Log::Contains("echo - 回显"));
    Console::Unregister("echo");
    EXPECT_FALSE(Console::Has("echo"));
}

TEST_F(ConsoleTest, CommandMayUnregisterItselfWhileRunning) {
    int runs = 0;
    Console::Register("once", "", [&](const std::vector<std::string>&) {
        Console::Unregister("once");
        ++runs;  // the command object must still be alive here
    });
    // Run still reports true although the command is gone by the time it returns.
    EXPECT_TRUE(Console::Run("once"));
    EXPECT_FALSE(Console::Run("once"));
    EXPECT_EQ(runs, 1);
}
