#pragma once
// Drives the engine from a script: taps, waits on the virtual clock, checks of
// label texts, tree dumps, console lines, screenshots. Used by the headless
// app (--script) and by end-to-end tests.
//
// One command a line; blank lines and lines starting with '#' are skipped.
// A PATH is node names joined by '/'; "Cell[2]" is the third child named
// "Cell" (list cells share a name), and a path with a space in a name goes in
// double quotes: tap "Panel/Scroll View/Viewport/Content/Cell[2]".
//   tap PATH               tap the node at PATH (from the scene root) as the
//                          player would; a missing or inactive node fails, a
//                          node whose centre is off the screen is warned of
//   wait SECONDS           advance the clock in fixed steps (or by jumps,
//                          with the fast clock)
//   wait-until PATH TEXT   advance the clock frame by frame until the label on
//                          PATH reads TEXT (as expect-text), at most 30 s;
//                          between frames other threads get a moment, so a
//                          script can wait for a report from the ad network
//   expect-text PATH TEXT  the label on PATH (or its first active label below
//                          it) reads exactly TEXT, the rest of the line after
//                          one space; "\n" stands for a line break, "\\" for a
//                          backslash
//   dump [FLAGS] [PATH]    print the active scene tree (or the part of it
//                          at PATH); FLAGS add properties of every node:
//                          --pos --rect --scale --alpha --color
//                          --interactable --active, or --all (NodeProps)
//   expect-prop PATH PROP VALUE [TOLERANCE]
//                          a property of the node at PATH (NodeProps; the
//                          node may be inactive) reads VALUE; numbers within
//                          TOLERANCE (0.01 unless given)
//   scroll PATH DY         scroll the list at PATH (its scroll view, on it
//                          or above it) by DY canvas units; positive DY shows
//                          rows further down; kept inside the list's bounds
//   wait-real SECONDS      run frame by frame in real time for SECONDS of the
//                          wall clock, so that other threads (the ad
//                          network's) get that long to report
//   save                   run the console command "save"
//   console LINE           run a developer-console line
//   shot FILE.png          take a screenshot through the screenshot hook
//   quit                   stop here
// The whole script is checked before its first line runs, so a typo on line
// 40 is reported before 39 lines have played. Every message names the script
// and the line ("intro.txt:12: ...").

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Engine;
class Node;

class ScriptRunner {
  public:
    enum class Outcome {
        Finished,   // ran to the end
        Quit,       // stopped at "quit" or by RequestQuit
        Failed,     // a command failed (a check did not hold, a node was missing ...)
        BadScript,  // unreadable file or a line that is not a command
    };
    // The app's exit status for an outcome: 0, 0, 1, 2.
    static int ExitStatus(Outcome o);

    // Writes a screenshot of the current frame to `file`; returns an empty
    // string on success, else what went wrong.
    using ScreenshotHook = std::function<std::string(const std::string& file)>;

    explicit ScriptRunner(Engine& engine);
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

    void SetStep(float seconds) { step_ = seconds; }
    float step() const { return step_; }
    // Waits jump from one due tween or timed call to the next
    // (Engine::AdvanceToNextEvent) instead of stepping every frame.
    void SetFastClock(bool on) { fastClock_ = on; }
    bool fastClock() const { return fastClock_; }
    void SetScreenshotHook(ScreenshotHook hook) { shot_ = std::move(hook); }

    Outcome RunFile(const std::string& path);
    // `name` is used in messages in place of a file name.
    Outcome RunText(std::string_view text, std::string_view name = "script");

    // Checks the whole script without running any of it: false, with the
    // message in lastError(), when a line is not a command.
    bool Check(std::string_view text, std::string_view name = "script");

    // Asks a running script to stop after the current command or step (from a
    // console "quit", for instance).
    void RequestQuit() { quitRequested_ = true; }

    // The last failure message, empty when none.
    const std::string& lastError() const { return lastError_; }

    // Prints the active tree below `root`, one node per line: two spaces per
    // level, the node's path, for a label its text in quotes, then for each
    // of `props` (names of NodeProps) " name=value" where the node has it.
    // With `withRoot` the first line is `root` itself.
    static void Dump(const Node& root, std::ostream& out, const std::vector<std::string>& props = {},
                     bool withRoot = false);
    // The dump flags ("--pos", "--all") as property names; false, with the
    // unknown flag in `bad`, when one is not a flag of dump.
    static bool DumpFlags(const std::vector<std::string>& words, std::vector<std::string>& props,
                          std::string& bad);

  private:
    struct Line {
        int number = 0;
        std::string command;
        std::string path;  // tap, expect-text, expect-prop, scroll, dump
        std::string arg;   // expect-text text, console line, shot file, expect-prop value
        std::string prop;  // expect-prop
        std::vector<std::string> props;  // dump
        double seconds = 0;  // wait, wait-real; scroll's DY; expect-prop's tolerance
    };
    bool Parse(std::string_view text, std::vector<Line>& lines);
    bool Execute(const Line& line, bool& quit);
    bool Fail(int line, const std::string& message);
    Node* Resolve(const Line& line, const char* what);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::string name_;
    static constexpr double kWaitUntilLimit = 30;
    static constexpr double kDefaultTolerance = 0.01;
    float step_ = 1.0f / 60;
    bool fastClock_ = false;
    ScreenshotHook shot_;
    bool quitRequested_ = false;
    std::string lastError_;
};

}  // namespace vl
