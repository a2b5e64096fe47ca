#pragma once
// The developer console: named commands with a description, run from a line
// of text ("save", "help"). With --console the app reads lines from stdin
// (ConsoleReader) and runs them on the main thread. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Console {
  public:
    using Command = std::function<void(const std::vector<std::string>& args)>;
    static void Register(std::string name, std::string description, Command fn);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    // Runs one line: the first word names the command, the rest are its
    // arguments. Unknown commands are logged; returns whether one ran.
    static bool Run(std::string_view line);
    struct Entry {
        std::string name, description;
    };
    static std::vector<Entry> List();
};

}  // namespace vl
