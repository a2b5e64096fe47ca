/*
 * Plays a text script against the running engine, one command per line. The whole text is parsed
 * into a list of lines before the first command runs, so a mistake on the last line stops the
 * script before it has touched the game. Parsing checks the words, numbers, property names and
 * flags; whether a node exists is only asked when its line runs, since earlier lines may create or
 * remove it. Commands then run in order until one fails, a quit is asked for, or the list ends.
 * Failures met while parsing or running go through one helper that keeps the message and prints it
 * with the script's name and line number.
 */
#include "platform/script_runner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/float_chars.h"
#include "platform/node.h"
#include "platform/node_props.h"
#include "platform/scroll_view.h"
#include "platform/text.h"

namespace vl {

namespace {

// Line ends are not counted as space here: Parse cuts the text at '\n' and drops a trailing '\r'
// itself.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows it, untrimmed.
std::string_view NextWord(std::string_view s, std::string_view& rest) {
    // `s` is a copy of the caller's view, so a caller may pass the same variable as `s` and
    // `rest`. When only blanks are left, the word comes back empty, which callers use as the sign
    // of the end.
    s = TrimLeft(s);
    size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    rest = s.substr(end);
    return s.substr(0, end);
}

// "\n" is a line break and "\\" a backslash; any other backslash stays as written.
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The test on `i + 1` keeps a lone backslash at the very end as written. Both characters
        // of a pair are consumed together, so a doubled backslash followed by 'n' gives one
        // backslash and the letter n, not a line break.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The text in quotes, with line breaks, quotes and backslashes escaped, so
// that one label stays on one line of output.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// The node path that starts `s`: a word, or text in double quotes when a
// name holds a space ("Scroll View"). `rest` keeps what follows it. False for
// a quote that is not closed, or closed in the middle of a word.
bool PathWord(std::string_view s, std::string& path, std::string_view& rest) {
    s = TrimLeft(s);
    if (s.empty() || s.front() != '"') {
        path = std::string(NextWord(s, rest));
        return true;
    }
    // The search starts at 1 to pass over the opening quote. There are no escapes inside the
    // quotes, so the next quote always closes the path. `"Scroll View/Cell" 40` gives the path
    // Scroll View/Cell and leaves ` 40` in `rest`. An empty pair of quotes succeeds with an empty
    // path, so callers that need a path must test for that themselves.
    const size_t close = s.find('"', 1);
    if (close == std::string_view::npos) return false;
    path = std::string(s.substr(1, close - 1));
    rest = s.substr(close + 1);
    return rest.empty() || IsSpace(rest.front());
}

// One step of a path: "Name" is the first child of that name, "Name[k]" the
// k-th of them (from 0), for lists whose cells share a name.
const Node* ChildFor(const Node& parent, std::string_view part) {
    // The part is tried whole before its brackets are read, so a child whose own name ends in
    // something like "[2]" can still be reached.
    if (const Node* n = parent.Find(part)) return n;
    const size_t open = part.rfind('[');
    if (open == std::string_view::npos || part.back() != ']') return nullptr;
    // For "Cell[2]" the bracket is at 4 and the size is 7, so this takes 7 - 4 - 2 = 1 character
    // from position 5: "2".
    std::string_view digits = part.substr(open + 1, part.size() - open - 2);
    int k = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The whole of the brackets must be one number: "[]", "[2x]" and a number too big for an int
    // find nothing. A negative index passes here but never counts down to zero below, so it finds
    // nothing either.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
    const std::string_view name = part.substr(0, open);
    for (int i = 0; i < parent.childCount(); ++i) {
        const Node* c = parent.child(i);
        // `k` goes down only for children with the right name, because the name is compared first.
        // With children Cell, Title, Cell, Cell, "Cell[2]" takes k from 2 to 1 to 0, skipping
        // Title, and returns the last one.
        if (c->name() == name && k-- == 0) return c;
    }
    return nullptr;
}

// One number filling the whole of `s`.
bool Number(std::string_view s, double& v) {
    auto [end, ec] = FloatChars::Parse(s.data(), s.data() + s.size(), v);
    // Comparing `end` with the end of the text refuses trailing characters, as in "1.5s". The
    // finite test keeps "inf" and "nan" out of waits, distances and tolerances, where they would
    // break the comparisons.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// The words of `s`, split at spaces.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    for (std::string_view rest;; s = rest) {
        std::string_view w = NextWord(s, rest);
        if (w.empty()) return out;
        out.emplace_back(w);
    }
}

// Walks down from `root` one name at a time and gives nullptr at the first step that has no match.
// Empty steps are skipped, so "/A//B/" means the same as "A/B", and an empty path is the root
// itself. Inactive nodes are not filtered out here; Resolve does that for the commands that need
// it.
Node* FindPath(const Node& root, std::string_view path) {
    const Node* cur = &root;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty()) cur = ChildFor(*cur, part);
    }
    return const_cast<Node*>(cur);
}

}  // namespace

// Turns the outcome into a process exit code: a script that quits counts as a success like one
// that ran to its end, and 2 sets a script that could not be read or parsed apart from one that
// failed while running. The return after the switch covers a value outside the enum.
int ScriptRunner::ExitStatus(Outcome o) {
    switch (o) {
        case Outcome::Finished:
        case Outcome::Quit:
            return 0;
        case Outcome::Failed:
            return 1;
        case Outcome::BadScript:
            return 2;
    }
    return 1;
}

ScriptRunner::ScriptRunner(Engine& engine) : ScriptRunner(engine, std::cout, std::cerr) {}

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

ScriptRunner::Outcome ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // An empty file sets the fail bit of `ss`, not of `in`, so it passes the check below and runs
    // as a script without commands.
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        // RunText is not reached on this path, so the name is set here. The message is built by
        // hand rather than by Fail because there is no line number to give.
        name_ = path;
        lastError_ = "cannot read script " + path + ": " + std::strerror(errno);
        err_ << lastError_ << "\n";
        return Outcome::BadScript;
    }
    return RunText(ss.str(), path);
}

ScriptRunner::Outcome ScriptRunner::RunText(std::string_view text, std::string_view name) {
    name_ = std::string(name);
    lastError_.clear();
    std::vector<Line> lines;
    if (!Parse(text, lines)) return Outcome::BadScript;
    for (const Line& line : lines) {
        // Asked before the first command too, so a quit requested before the run stops it with
        // nothing executed.
        if (quitRequested_) return Outcome::Quit;
        bool quit = false;
        if (!Execute(line, quit)) return Outcome::Failed;
        // A command cut short by a quit request returns true, and this turns it into Quit, even on
        // the last line. A command that fails has already returned Failed above, whether or not a
        // quit was requested.
        if (quit || quitRequested_) return Outcome::Quit;
    }
    return Outcome::Finished;
}

// Parses without running anything. Errors are reported as in a real run, and the stored name and
// last error are replaced.
bool ScriptRunner::Check(std::string_view text, std::string_view name) {
    name_ = std::string(name);
    lastError_.clear();
    std::vector<Line> lines;
    return Parse(text, lines);
}

// Always returns false, so that Parse and Execute can report and give up in one return statement.
// `name_` must be set before it is called, as RunText and Check do.
bool ScriptRunner::Fail(int line, const std::string& message) {
    lastError_ = name_ + ":" + std::to_string(line) + ": " + message;
    err_ << lastError_ << "\n";
    return false;
}

bool ScriptRunner::Parse(std::string_view text, std::vector<Line>& lines) {
    const std::string kBadQuote = "a quoted path needs its closing quote, then a space or the end";
    int number = 0;
    // `<=` lets an empty text, or the empty piece after a final '\n', through as one more blank
    // line, which is skipped. After the last piece `pos` is size + 1, which ends the loop.
    for (size_t pos = 0; pos <= text.size();) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // The blank test must come first, since front() needs at least one character. A '#' starts
        // a comment only as the first character after the indent; later in a line it belongs to
        // the command's words. Skipped lines were already counted, so reported numbers match the
        // script file.
        if (Trim(raw).empty() || TrimLeft(raw).front() == '#') continue;

        // The strings in a Line are copies, so the list does not depend on `text` staying alive.
        // `seconds` is shared by several commands: a time for the waits, a tolerance for
        // expect-prop and a distance for scroll.
        Line line;
        line.number = number;
        std::string_view rest;
        line.command = std::string(NextWord(raw, rest));
        const std::string& cmd = line.command;
        auto bad = [&](const std::string& why) { return Fail(number, why); };

        if (cmd == "tap") {
            std::string_view after;
            if (!PathWord(rest, line.path, after)) return bad(kBadQuote);
            if (line.path.empty()) return bad("tap needs a node path");
            if (!Trim(after).empty())
                return bad("tap takes one path, found more: '" + std::string(Trim(after)) + "'");
        } else if (cmd == "wait" || cmd == "wait-real") {
            std::string_view s = Trim(rest);
            double v = 0;
            if (!Number(s, v) || v < 0)
                return bad(cmd + " needs a number of seconds (0 or more), found '" + std::string(s) +
                           "'");
            line.seconds = v;
        } else if (cmd == "expect-prop") {
            std::string_view after;
            if (!PathWord(rest, line.path, after)) return bad(kBadQuote);
            // The value is a single word, so it cannot hold a space: a third word is read as the
            // tolerance and a fourth is refused.
            const std::vector<std::string> words = Words(after);
            if (line.path.empty() || words.size() < 2 || words.size() > 3)
                return bad("expect-prop needs a node path, a property and a value, and may end "
                           "with a tolerance");
            line.prop = words[0];
            line.arg = words[1];
            if (!NodeProps::Known(line.prop))
                return bad("expect-prop: unknown property '" + line.prop + "' (properties: pos, rect, "
                           "scale, alpha, color, interactable, active)");
            line.seconds = kDefaultTolerance;
            if (words.size() == 3 && (!Number(words[2], line.seconds) || line.seconds < 0))
                return bad("expect-prop: the tolerance must be a number (0 or more), found '" +
                           words[2] + "'");
        } else if (cmd == "scroll") {
            std::string_view after;
            if (!PathWord(rest, line.path, after)) return bad(kBadQuote);
            // Unlike the waits, scroll takes a negative number, which scrolls the opposite way.
            if (line.path.empty() || !Number(Trim(after), line.seconds))
                return bad("scroll needs a node path and a distance in canvas units, found '" +
                           std::string(Trim(after)) + "'");
        } else if (cmd == "expect-text" || cmd == "wait-until") {
            std::string_view after;
            if (!PathWord(rest, line.path, after))
                return bad(kBadQuote);
            if (line.path.empty()) return bad(cmd + " needs a node path and a text");
            // Exactly one separator: spaces after it belong to the expected text.
            if (!after.empty()) after.remove_prefix(1);
            // PathWord leaves `after` empty or starting with a space or tab, so exactly that one
            // is dropped. With two spaces after the path, the expected text starts with a space;
            // spaces at the end of the line count as well. With nothing after the path, the label
            // is expected to be empty.
            line.arg = Unescape(after);
        } else if (cmd == "dump") {
            // Flags first, then at most one path (quoted when it holds a space).
            std::vector<std::string> flags;
            std::string_view s = TrimLeft(rest);
            // rfind with position 0 only tests the start of the text. A path that itself starts
            // with "--" has to be quoted, since the quote then ends this loop.
            while (s.rfind("--", 0) == 0) {
                std::string_view after;
                flags.emplace_back(NextWord(s, after));
                s = TrimLeft(after);
            }
            std::string_view after;
            if (!s.empty() && (!PathWord(s, line.path, after) || !Trim(after).empty()))
                return bad("dump takes its flags first, then at most one path");
            std::string unknown;
            if (!DumpFlags(flags, line.props, unknown))
                return bad("dump: unknown flag '" + unknown +
                           "' (flags: --pos --rect --scale --alpha --color --interactable --active --all)");
        } else if (cmd == "save" || cmd == "quit") {
            if (!Trim(rest).empty()) return bad(cmd + " takes nothing after it");
        } else if (cmd == "console") {
            line.arg = std::string(Trim(rest));
            if (line.arg.empty()) return bad("console needs a command line");
        } else if (cmd == "shot") {
            line.arg = std::string(Trim(rest));
            if (line.arg.empty()) return bad("shot needs a file name");
        } else {
            return bad("unknown command '" + cmd +
                       "' (commands: tap, wait, wait-real, wait-until, expect-text, expect-prop, "
                       "scroll, dump, save, console, shot, quit)");
        }
        lines.push_back(std::move(line));
    }
    return true;
}

// Finds the node of a line for a command that needs it active all the way up. On nullptr the
// failure has already been reported, so the caller only has to return false.
Node* ScriptRunner::Resolve(const Line& line, const char* what) {
    Node* node = FindPath(*engine_.root(), line.path);
    if (!node) {
        Fail(line.number, std::string(what) + ": no node at " + line.path);
        return nullptr;
    }
    if (!node->activeInHierarchy()) {
        Fail(line.number, std::string(what) + ": " + line.path + " is inactive");
        return nullptr;
    }
    return node;
}

bool ScriptRunner::Execute(const Line& line, bool& quit) {
    const std::string& cmd = line.command;
    if (cmd == "tap") {
        Node* node = Resolve(line, "tap");
        if (!node) return false;
        // A tap that misses is not a failure (tapping a disabled button is a
        // fair test), but the script's author hears where it went.
        EventSystem& events = engine_.events();
        bool acted = events.TapNode(node);
        // Read right after TapNode, since it tells where that tap went; it may be null. The
        // warnings below go to the error stream but leave the last error alone, and the script
        // goes on.
        Node* target = events.lastTapTarget();
        auto warn = [&](const std::string& what) {
            err_ << name_ << ":" << line.number << ": warning: the tap on " << line.path << " "
                 << what << "\n";
        };
        // The tap lands on the node's centre wherever that is; a player's
        // finger only reaches what the screen shows.
        const Vec2 centre = node->WorldRect().center;
        const Rect screen{{0, 0}, {Engine::kCanvasWidth, Engine::kCanvasHeight}};
        if (!screen.Contains(centre))
            warn("landed at " + NodeProps::Read(*node, "rect").value_or("?") +
                 " (x,y,w,h), off the screen, where no player can touch");
        // A target below or above the named node counts as the tap that was meant, for example
        // when the path names a label and its button takes the tap. Only one of these warnings is
        // given for a tap, though the one about the screen may come before it.
        if (target && !target->IsChildOf(node) && !node->IsChildOf(target))
            warn("went to " + target->Path() +
                 (acted ? ", drawn over it" : ", drawn over it, which did not act"));
        else if (!acted)
            warn(target ? "reached " + target->Path() + ", which did not act"
                        : "reached nothing that takes taps");
    } else if (cmd == "wait") {
        // The same whole steps as Engine::RunFor (or jumps as RunForByEvents),
        // checking for a quit between them.
        double left = line.seconds;
        // The small margin keeps a remainder left by rounding `dt` to float from costing one more
        // tiny frame. The last step is shortened to fit: a wait of 0.05 with a step of 0.02 runs
        // 0.02, 0.02 and 0.01. A wait of 0 runs no step.
        while (left > 1e-7 && !quitRequested_) {
            if (fastClock_) {
                // The call is given the time still to wait and returns what it used, so the loop
                // ends once those amounts add up to the whole wait.
                left -= engine_.AdvanceToNextEvent(left);
                continue;
            }
            float dt = static_cast<float>(std::min<double>(step_, left));
            engine_.Step(dt);
            left -= dt;
        }
    } else if (cmd == "wait-until") {
        // Frame by frame, resting a moment between frames so that reports
        // from other threads (the ad network's) come in meanwhile.
        for (double waited = 0;; waited += step_) {
            // Looked up again on every pass, because a frame may create, remove or switch off the
            // node. A missing or inactive one is no failure yet.
            Node* node = FindPath(*engine_.root(), line.path);
            Text* label = node && node->activeInHierarchy() ? node->GetComponentInChildren<Text>()
                                                            : nullptr;
            // The text is tested before the quit and the limit, so a label that is already right
            // costs no frame, and one that turns right on the last allowed step still passes. A
            // quit comes before the limit, so it is not reported as a failure.
            if (label && label->text() == line.arg) break;
            if (quitRequested_) return true;
            // `waited` adds up game time, one step per frame, not the real time spent resting.
            if (waited >= kWaitUntilLimit)
                return Fail(line.number,
                            "wait-until " + line.path + ": " + Quoted(line.arg) + " not seen in " +
                                std::to_string(static_cast<int>(kWaitUntilLimit)) + " s (" +
                                (!node                          ? "no node there"
                                 : !node->activeInHierarchy() ? "inactive"
                                 : !label                     ? "no label"
                                                              : "found " + Quoted(label->text())) +
                                ")");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            engine_.Step(step_);
        }
    } else if (cmd == "expect-text") {
        Node* node = Resolve(line, "expect-text");
        if (!node) return false;
        Text* label = node->GetComponentInChildren<Text>();
        if (!label)
            return Fail(line.number, "expect-text " + line.path + ": expected " + Quoted(line.arg) +
                                         ", found no label on or below it");
        // The texts must match exactly. The message names the label's own node when it sits below
        // the one in the script, to show which label was read.
        if (label->text() != line.arg)
            return Fail(line.number,
                        "expect-text " + line.path + ": expected " + Quoted(line.arg) + ", found " +
                            Quoted(label->text()) +
                            (label->node() != node ? " (on " + label->node()->Path() + ")" : ""));
    } else if (cmd == "wait-real") {
        // Frames paced by the wall clock; a slow machine gets fewer of them,
        // never less real time.
        using Clock = std::chrono::steady_clock;
        // The steady clock is used because changes to the system time do not move it.
        const auto start = Clock::now();
        const Clock::time_point until =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(line.seconds));
        for (auto next = start; Clock::now() < until && !quitRequested_;) {
            // Each frame's due time is counted from the previous due time, not from now, so the
            // time a frame takes is not added to the pause. When the loop is behind, the sleep
            // returns at once.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step_));
            // Capped at `until`, so the last pause does not overrun the wait. The step after it is
            // still a full one: with quick frames, 0.25 s at a step of 0.1 wakes at 0.1, 0.2 and
            // 0.25 and steps the game by 0.3.
            std::this_thread::sleep_until(std::min(next, until));
            engine_.Step(step_);
        }
    } else if (cmd == "expect-prop") {
        // Uses FindPath rather than Resolve, so that an inactive node can be checked too;
        // otherwise the "active" property could never be expected to be off.
        Node* node = FindPath(*engine_.root(), line.path);
        if (!node) return Fail(line.number, "expect-prop: no node at " + line.path);
        std::string why;
        if (!NodeProps::Matches(*node, line.prop, line.arg, line.seconds, why))
            return Fail(line.number, "expect-prop " + line.path + " " + line.prop + ": expected " +
                                         line.arg + ", " + why);
    } else if (cmd == "scroll") {
        Node* node = Resolve(line, "scroll");
        if (!node) return false;
        ScrollView* view = nullptr;
        // Climbs from the node itself to the nearest scroll view, so the path may name a cell
        // inside the list.
        for (Node* n = node; n && !view; n = n->parent()) view = n->GetComponent<ScrollView>();
        if (!view) return Fail(line.number, "scroll: no scroll view on or above " + line.path);
        view->ScrollBy(Vec2{0, static_cast<float>(line.seconds)});
    } else if (cmd == "dump") {
        const Node* root = engine_.root();
        // Without a path the whole tree is dumped and the root gets no line of its own; with one,
        // the named node heads the output.
        if (!line.path.empty()) {
            root = Resolve(line, "dump");
            if (!root) return false;
        }
        Dump(*root, out_, line.props, !line.path.empty());
        out_.flush();
    } else if (cmd == "save") {
        // A missing save command only prints a note and the script goes on, whereas a console line
        // that nothing runs ends the script.
        if (Console::Has("save"))
            Console::Run("save");
        else
            err_ << name_ << ":" << line.number
                 << ": save: no \"save\" console command is registered; nothing saved\n";
    } else if (cmd == "console") {
        if (!Console::Run(line.arg))
            return Fail(line.number,
                        "console: no command runs '" + line.arg + "' (try 'console help')");
    } else if (cmd == "shot") {
        // The screenshot function is optional. It returns an empty string on success and otherwise
        // the reason, which becomes part of the failure message.
        if (!shot_)
            return Fail(line.number, "shot: screenshots need a renderer, and this run has none");
        std::string why = shot_(line.arg);
        if (!why.empty()) return Fail(line.number, "shot " + line.arg + ": " + why);
    } else if (cmd == "quit") {
        quit = true;
    }
    return true;
}

void ScriptRunner::Dump(const Node& root, std::ostream& out, const std::vector<std::string>& props,
                        bool withRoot) {
    root.Visit([&](const Node& n) {
        if (!n.activeSelf()) return false;
        // This must come before the indent is worked out: without its own line the root would have
        // a depth of -1, which turns into a huge string length.
        if (&n == &root && !withRoot) return true;
        // Counts the steps up to `root`. A direct child takes one step, so it ends at depth 0 when
        // the root is left out and at 1, two spaces in, under a printed root.
        int depth = withRoot ? 0 : -1;
        for (const Node* p = &n; p && p != &root; p = p->parent()) ++depth;
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << n.Path();
        if (auto* label = n.GetComponent<Text>()) out << " " << Quoted(label->text());
        // A property that gives no value for this node is left out of its line.
        for (const std::string& prop : props)
            if (auto v = NodeProps::Read(n, prop)) out << " " << prop << "=" << *v;
        out << "\n";
        return true;
    });
}

// Turns words such as "--rect" into property names, in the order given, which is also the order
// Dump prints them. At the first word it does not know it stops with that word in `bad`, and
// `props` may then be partly filled.
bool ScriptRunner::DumpFlags(const std::vector<std::string>& words, std::vector<std::string>& props,
                             std::string& bad) {
    props.clear();
    for (const std::string& w : words) {
        if (w == "--all") {
            // Replaces whatever was gathered so far, so "--pos --all" lists the properties in the
            // order of Names().
            props = NodeProps::Names();
            continue;
        }
        if (w.rfind("--", 0) != 0 || !NodeProps::Known(w.substr(2))) {
            bad = w;
            return false;
        }
        // A property asked for twice, or again after "--all", is printed once.
        if (std::find(props.begin(), props.end(), w.substr(2)) == props.end()) props.push_back(w.substr(2));
    }
    return true;
}

}  // namespace vl
