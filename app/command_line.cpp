/*
 * Turns argv into Options, or into one error line. Parse walks the arguments once from left to
 * right and returns at the first bad one, so a single problem is reported at a time. Each value is
 * checked as it is read, while rules about flags that exclude or need each other wait until the
 * loop is over, so the order of the flags does not matter to them. Nothing is printed or opened
 * here; the caller acts on the returned action.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "bot/bot.h"

namespace {

// True only when the whole of s is one number that fits T. from_chars skips no leading blanks,
// takes no plus sign, and accepts a minus only for signed types, so "-1" fails as a seed. out may
// be changed even on false, so callers use it only on true.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // For "12x" from_chars succeeds and stops at the x; the comparison of end is what refuses it.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Written by hand, apart from Parse: a new flag has to be added in both. The defaults named here
// repeat the initial values in Options, so they change together.
std::string CommandLine::HelpText() {
    return "usage: vorlune [flags]\n"
           "\n"
           "Runs the game in a window; --headless, --script, --frames, --run-for, --console\n"
           "and --screenshot run it without one, on a virtual clock.\n"
           "\n"
           "  --headless          no window: the game runs on a virtual clock, as fast as it can\n"
           "  --script FILE       drive the game from a script of taps, waits and checks;\n"
           "                      the run ends when the script does (exit 1 when a check fails)\n"
           "  --save-dir DIR      folder of the save record and vorlune.log\n"
           "                      (default: $VORLUNE_SAVE_DIR, $XDG_DATA_HOME/vorlune,\n"
           "                      ~/.local/share/vorlune)\n"
           "  --res DIR           resource root (default: $VORLUNE_RES, res/ beside the program,\n"
           "                      or the source tree's res/)\n"
           "  --seed N            seed the random generator, so that a run replays exactly\n"
           "                      (default: a seed from the OS, written to the log)\n"
           "  --console           read developer-console lines from stdin (\"help\", \"save\",\n"
           "                      \"quit\"); headless without a script, runs until \"quit\" or\n"
           "                      the end of the input\n"
           "  --frames N          headless: run N frame steps (after the script, if any)\n"
           "  --run-for SECONDS   headless: run this long on the virtual clock (after the\n"
           "                      script, if any); without a script or either flag: 1 second;\n"
           "                      with --window: close the window after this much real time\n"
           "  --step SECONDS      length of one virtual frame step (default 1/60)\n"
           "  --fast-clock        headless: a wait jumps straight to the next tween or timed\n"
           "                      call that is due instead of stepping every frame, so a run\n"
           "                      costs its events, not its length in game seconds\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --new-run N         start a new run at difficulty N (1 normal, 2 hard, 3 hell)\n"
           "                      at once, without the start screen\n"
           "  --continue-run      go straight into the run kept in the save record\n"
           "  --bot POLICY        headless: a bot plays through the screens on the fast\n"
           "                      clock: \"naive\" (always goes on), \"careful\" (devours,\n"
           "                      sweeps, wishes, buys heroes and talents) or \"frugal\"\n"
           "                      (careful in a run, buys nothing); a line a run, totals\n"
           "  --runs N            with --bot: runs in a row on one save (default 1)\n"
           "  --difficulty N      with --bot: the difficulty chosen, 1 to 3 (default 1)\n"
           "  --window            play in a window\n"
           "  --count-frames-from SECONDS\n"
           "                      with --window: the log's last line also counts the frames\n"
           "                      drawn after this much real time (for the benchmarks)\n"
           "  --quit-after-first-frame\n"
           "                      open the window, show the first frame, quit (for timing\n"
           "                      the start-up)\n"
           "  --help              this text\n"
           "  --version           the version\n"
           "\n"
           "Flag values may also be given as --flag=VALUE.\n"
           "Exit status: 0 done, 1 a script check failed or the game stopped on an error,\n"
           "2 a bad command line or an unreadable script.\n";
}

// The options mean something only when the action is Run; after an error they hold whatever was
// read before it.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    Result r;
    Options& o = r.options;
    // argc may be 0 or argv[0] null, and the string must still be valid because the resource root
    // can be looked up from it.
    o.argv0 = argc > 0 && argv[0] ? argv[0] : "vorlune";
    // Marks r as an error and returns a copy, so that "return fail(...)" ends the parse in one
    // statement.
    auto fail = [&](std::string why) {
        r.action = Action::Error;
        r.error = std::move(why);
        return r;
    };

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view flag = arg;
        // Absent and empty differ: "--seed" leaves this unset, "--seed=" sets it to an empty view,
        // so even "--help=" counts as having a value.
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Only the first '=' splits: "--save-dir=/a=b" gives the value "/a=b".
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                flag = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        }
        auto takesNoValue = [&]() { return !inlineValue; };
        // The flag's value: inline after '=', else the next argument.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
                return !out.empty();
            }
            if (i + 1 >= argc) return false;
            // Moves i on, so the loop does not read the value again as a flag. The argument is
            // taken even if it starts with a dash, so "--seed -5" reaches the number check and
            // gets its message.
            out = argv[++i];
            return true;
        };
        std::string name(flag);
        std::string_view v;

        // Returns at once: "--help --nonsense" shows the help, while "--nonsense --help" is an
        // error.
        if (flag == "--help" || flag == "-h") {
            if (!takesNoValue()) return fail(name + " takes no value");
            r.action = Action::Help;
            return r;
        } else if (flag == "--version") {
            if (!takesNoValue()) return fail(name + " takes no value");
            r.action = Action::Version;
            return r;
        } else if (flag == "--headless" || flag == "--window" || flag == "--console" ||
                   flag == "--fast-clock" || flag == "--quit-after-first-frame") {
            if (!takesNoValue()) return fail(name + " takes no value");
            if (flag == "--headless") o.headless = true;
            if (flag == "--window") o.window = true;
            if (flag == "--console") o.console = true;
            if (flag == "--fast-clock") o.fastClock = true;
            // Implies --window, so the checks after the loop see both set.
            if (flag == "--quit-after-first-frame") o.quitAfterFirstFrame = o.window = true;
        } else if (flag == "--script" || flag == "--save-dir" || flag == "--res" ||
                   flag == "--screenshot") {
            // These values are stored unchecked; whether the file or folder can be used shows
            // later. When a flag is repeated, the last value wins.
            if (!value(v)) return fail(name + " needs a value");
            std::string s(v);
            if (flag == "--script") o.script = s;
            if (flag == "--save-dir") o.saveDir = s;
            if (flag == "--res") o.resRoot = s;
            if (flag == "--screenshot") o.screenshot = s;
        } else if (flag == "--seed") {
            if (!value(v)) return fail(name + " needs a value");
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed))
                return fail("--seed needs a whole number 0 or more, not '" + std::string(v) + "'");
            // Kept as an optional, so a seed of 0 is a chosen seed and not a missing one.
            o.seed = seed;
        } else if (flag == "--new-run") {
            if (!value(v)) return fail(name + " needs a value");
            int diff = 0;
            // 0 is refused because Options uses it for no new run.
            if (!ParseNumber(v, diff) || diff < 1 || diff > 3)
                return fail("--new-run needs a difficulty 1, 2 or 3, not '" + std::string(v) + "'");
            o.newRun = diff;
        } else if (flag == "--bot") {
            if (!value(v)) return fail(name + " needs a value");
            // Parsed only to check the name. Options keeps the text, and RunBot parses it again
            // for its own configuration.
            Bot::Policy policy;
            if (!Bot::ParsePolicy(std::string(v), policy))
                return fail("--bot needs naive, careful or frugal, not '" + std::string(v) + "'");
            o.bot = std::string(v);
        } else if (flag == "--runs" || flag == "--difficulty") {
            if (!value(v)) return fail(name + " needs a value");
            int n = 0;
            const bool runs = flag == "--runs";
            // Only --difficulty has an upper limit: 4 is refused there but is a fine number of
            // runs.
            if (!ParseNumber(v, n) || n < 1 || (!runs && n > 3))
                return fail(name + (runs ? " needs a whole number 1 or more" : " needs 1, 2 or 3") +
                            ", not '" + std::string(v) + "'");
            (runs ? o.runs : o.difficulty) = n;
        } else if (flag == "--continue-run") {
            if (!takesNoValue()) return fail(name + " takes no value");
            o.continueRun = true;
        } else if (flag == "--frames") {
            if (!value(v)) return fail(name + " needs a value");
            long frames = 0;
            // 0 is allowed and differs from no --frames: a headless run then takes no frame steps
            // here instead of falling back to its default length.
            if (!ParseNumber(v, frames) || frames < 0)
                return fail("--frames needs a whole number 0 or more, not '" + std::string(v) +
                            "'");
            o.frames = frames;
        } else if (flag == "--run-for" || flag == "--step" || flag == "--count-frames-from") {
            if (!value(v)) return fail(name + " needs a value");
            double seconds = 0;
            // from_chars also reads "inf" and "nan" as doubles, hence isfinite. A step must be
            // above 0 because the headless loops count down by it, and a step of 0 would never use
            // up the time.
            bool ok = ParseNumber(v, seconds) && std::isfinite(seconds) &&
                      (flag == "--step" ? seconds > 0 : seconds >= 0);
            if (!ok)
                return fail(name + " needs a number of seconds" +
                            (flag == "--step" ? " above 0" : " 0 or more") + ", not '" +
                            std::string(v) + "'");
            if (flag == "--step")
                o.step = static_cast<float>(seconds);
            else if (flag == "--run-for")
                o.runFor = seconds;
            else
                o.countFrom = seconds;
        } else if (arg.starts_with("-")) {
            // name leaves out an inline value, so "--foo=3" is reported as --foo.
            return fail("unknown flag " + name);
        } else {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
    }

    // Comes before the --headless and --window check: the flag has set window itself, and the next
    // message would blame a --window that was perhaps never typed.
    if (o.headless && o.quitAfterFirstFrame)
        return fail("--quit-after-first-frame needs the window, not --headless");
    if (o.headless && o.window) return fail("--headless and --window cannot be used together");
    // Tests whether both were given, not their values, so "--frames 0 --run-for 0" is refused too.
    if (o.frames && o.runFor) return fail("give --frames or --run-for, not both");
    if (o.countFrom && !o.window) return fail("--count-frames-from counts the window's frames: add --window");
    if (o.newRun && o.continueRun) return fail("give --new-run or --continue-run, not both");
    // Also catches --bot with --quit-after-first-frame, since that sets window.
    if (!o.bot.empty() && o.window) return fail("--bot plays headless, not in a window");
    if (!o.bot.empty() && !o.script.empty()) return fail("give --bot or --script, not both");
    // Set after the checks, so that "--bot naive --window" gets the message about the bot and not
    // the one about --headless.
    if (!o.bot.empty()) o.headless = true;
    return r;
}
