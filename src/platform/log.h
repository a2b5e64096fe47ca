#pragma once
// The engine log: plain info and error lines with a fixed prefix, written to
// stderr and, once a file is opened, to a log file in the save folder.
// Tests can read back the lines written since the last Clear().

#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Log {
public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Appends to this file from now on (the save folder's "vorlune.log").
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // When false nothing goes to stderr (tests keep their output readable).
    static void SetEcho(bool echo);

    struct Entry {
        bool error;
        std::string text;
    };
    static const std::vector<Entry>& Recent();
    static void Clear();
    // True when some recent line contains `part`.
    static bool Contains(std::string_view part);
    static int Count(std::string_view part);
};

}  // namespace vl
