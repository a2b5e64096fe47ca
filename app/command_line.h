#pragma once
// The command line of the vorlune executable: what the flags ask for, and
// the parser that turns argv into it (or into a help text, a version line or
// one clear error).

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string argv0;
    bool headless = false;
    bool window = false;                // comes with the window backend
    std::string script;                 // --script FILE
    std::string saveDir;                // --save-dir DIR (empty: the default folder)
    std::string resRoot;                // --res DIR (empty: found from argv0)
    std::optional<std::uint64_t> seed;  // --seed N (none: drawn from the OS)
    bool console = false;               // --console: console lines from stdin
    std::optional<long> frames;         // --frames N
    std::optional<double> runFor;       // --run-for SECONDS
    std::optional<double> countFrom;    // --count-frames-from SECONDS (window)
    float step = 1.0f / 60;             // --step SECONDS
    std::string screenshot;             // --screenshot FILE.png (comes with the window backend)
    int newRun = 0;                     // --new-run N: straight into a new run at difficulty N
    bool continueRun = false;           // --continue-run: straight into the saved run
    bool fastClock = false;             // --fast-clock: waits jump from event to event
    bool quitAfterFirstFrame = false;   // --quit-after-first-frame: window start-up timing
    std::string bot;                    // --bot naive|careful: a bot plays through the screens
    int runs = 1;                       // --runs N: runs the bot plays in a row
    int difficulty = 1;                 // --difficulty N: the difficulty the bot chooses
};

class CommandLine {
  public:
    enum class Action { Run, Help, Version, Error };
    struct Result {
        Action action = Action::Run;
        Options options;
        std::string error;  // for Error: one line, without the program name
    };

    static Result Parse(int argc, const char* const* argv);
    static std::string HelpText();
};
