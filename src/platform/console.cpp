/*
 * Holds the commands in one table sorted by name and runs a line of text against it. Run splits
 * the line at white space, answers "help" itself and passes the remaining words to the command it
 * finds. The table has no lock, so all calls belong on one thread.
 */
#include "platform/console.h"

#include <map>
#include <sstream>

#include "platform/log.h"

namespace vl {

namespace {
struct Cmd {
    std::string description;
    Console::Command fn;
};
std::map<std::string, Cmd, std::less<>>& Table() {
    static std::map<std::string, Cmd, std::less<>> t;
    return t;
}
}  // namespace

void Console::Register(std::string name, std::string description, Command fn) {
    Table()[std::move(name)] = Cmd{std::move(description), std::move(fn)};
}

void Console::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

bool Console::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

bool Console::Run(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string name;
    // A blank line is no error: nothing runs and nothing is logged.
    if (!(in >> name)) return false;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    // Tested before the table, so a command registered as "help" is listed but not run from here.
    if (name == "help") {
        for (auto& [n, c] : Table()) Log::Info(n + " - " + c.description);
        return true;
    }
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Error("console: unknown command '" + name + "' (try 'help')");
        return false;
    }
    // Copy first: a command may unregister itself (or others) while it runs.
    Command fn = it->second.fn;
    if (fn) fn(args);
    return true;
}

std::vector<Console::Entry> Console::List() {
    std::vector<Entry> out;
    for (auto& [n, c] : Table()) out.push_back({n, c.description});
    return out;
}

}  // namespace vl
