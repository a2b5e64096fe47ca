#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

std::string Slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct LogFile : ::testing::Test {
    TempDir dir;
    std::string path = dir / "vorlune.log";
    LogFile() {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
    }
    ~LogFile() override {
        vl::Log::CloseFile();
        vl::Log::SetEcho(true);
    }
};

}  // namespace

// A value quoted in a line (an ad setting, a damaged record) cannot forge a
// line of its own or put raw bytes in the file; Chinese text stays as it is.
TEST_F(LogFile, ControlCharactersAndBytesThatAreNotUtf8AreEscaped) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"id x\n[vorlune] INFO 存档！！", "id x\\n[vorlune] INFO 存档！！"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("\x1b[2Jclear\x7f"), "\\x1b[2Jclear\\x7f"},
        {std::string("bad \xff\xfe and \xe5\xad"), "bad \\xff\\xfe and \\xe5\\xad"},
        {"a back\\slash", "a back\\\\slash"},
        {"钻石+666 ✓", "钻石+666 ✓"},
    };
    ASSERT_TRUE(vl::Log::OpenFile(path));
    for (const Case& c : cases) {
        vl::Log::Clear();
        vl::Log::Info(c.in);
        EXPECT_EQ(vl::Log::Recent().back().text, c.out);
    }
    vl::Log::CloseFile();
    std::string text = Slurp(path);
    size_t lines = 0;
    for (char ch : text) lines += ch == '\n';
    EXPECT_EQ(lines, std::size(cases)) << text;
}

// The log never grows without end: past its size it becomes vorlune.log.1
// (replacing the one before) and a new file begins, at start-up or in play.
TEST_F(LogFile, TheFileIsRotatedPastItsSize) {
    const std::string line(1000, 'x');
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(vl::Log::OpenFile(path));
        for (int i = 0; i < 200; ++i) vl::Log::Info(line);
        vl::Log::CloseFile();
    }
    namespace fs = std::filesystem;
    EXPECT_LE(fs::file_size(path), 256u * 1024);
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_LE(fs::file_size(path + ".1"), 256u * 1024);
    EXPECT_GT(fs::file_size(path) + fs::file_size(path + ".1"), 200u * 1000);
}
