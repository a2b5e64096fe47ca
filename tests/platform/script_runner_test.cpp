/*
 * Feeds short scripts to a ScriptRunner over a small node tree and checks the outcome, the
 * messages, the virtual clock and the changes left in the tree. The fixture builds the tree and
 * registers a console command whose counter, marks, tells which script lines ran. Scripts mostly
 * go through Run, which names them s.txt, so messages start with "s.txt:" and a line number. The
 * engine, its clock and both output streams live for a whole test, so a second Run carries on from
 * the first: frame counts add up, and the streams are emptied wherever older text would disturb a
 * comparison.
 */
#include "platform/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/button.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "support/temp_dir.h"

using namespace vl;
using Outcome = ScriptRunner::Outcome;

namespace {

// Calls a function from its OnUpdate, once per frame step.
struct OnFrame : ComponentOf<OnFrame> {
    // The functions put here often capture locals of a test body by reference, while the component
    // belongs to the fixture's engine, which outlives that body. Frames must therefore be stepped
    // only while the body is still running. An empty function makes the step do nothing.
    std::function<void()> fn;
    void OnUpdate() override {
        if (fn) fn();
    }
};

// Canvas
//   Panel
//     Title  "你好"
//     Body   "第一行\n第二行"
//   Hidden (inactive)
//     Label  "看不见"
struct ScriptFixture : ::testing::Test {
    // Members are built in the order they are declared, and the runner is handed the engine and
    // both streams, so these have to stand above it. They are also destroyed after it.
    Engine engine;
    std::ostringstream out, err;
    ScriptRunner runner{engine, out, err};
    Node* canvas = nullptr;
    Node* panel = nullptr;
    // Grows by one plus the number of arguments for each "mark" command: "console mark" adds 1 and
    // "console mark a b" adds 3. A test can thus tell that the line ran and that its arguments
    // arrived.
    int marks = 0;

    void SetUp() override {
        Log::SetEcho(false);
        canvas = Node::Create("Canvas", engine.root());
        canvas->SetSize({Engine::kCanvasWidth, Engine::kCanvasHeight});
        panel = Node::Create("Panel", canvas);
        Label("Title", panel, "你好");
        Label("Body", panel, "第一行\n第二行");
        Node* hidden = Node::Create("Hidden", canvas);
        Label("Label", hidden, "看不见");
        // Only the parent is switched off. The label below it keeps its own flag, so a report that
        // Canvas/Hidden/Label is inactive shows that the state of its ancestors counts.
        hidden->SetActive(false);
        // The command is registered through a static call, not with the fixture's engine, and its
        // function holds this fixture's address. TearDown has to remove it, or the registry would
        // keep a function pointing at a destroyed fixture.
        Console::Register("mark", "test", [this](const std::vector<std::string>& args) {
            marks += 1 + static_cast<int>(args.size());
        });
    }
    void TearDown() override {
        Console::Unregister("mark");
        Log::SetEcho(true);
    }
    // Returns the Text rather than the node, so a caller can change the label later or reach the
    // node through node(), as the tests with hidden labels do.
    static Text* Label(const char* name, Node* parent, const char* text) {
        auto* t = Node::Create(name, parent)->AddComponent<Text>();
        t->SetText(text);
        return t;
    }
    Outcome Run(const std::string& script) { return runner.RunText(script, "s.txt"); }
};

}  // namespace

TEST_F(ScriptFixture, BadLinesAreRejectedBeforeAnythingRuns) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump Canvas", "unknown command 'jump'"},
        {"wait", "wait needs a number"},
        {"wait -1", "wait needs a number"},
        {"wait 1s", "wait needs a number"},
        {"wait nan", "wait needs a number"},
        {"tap", "tap needs a node path"},
        {"tap Canvas/Panel Title", "tap takes one path"},
        {"expect-text", "expect-text needs a node path"},
        {"dump --big", "dump: unknown flag '--big'"},
        {"dump Canvas Panel", "dump takes its flags first, then at most one path"},
        {"expect-prop Canvas/Panel pos", "expect-prop needs a node path, a property and a value"},
        {"expect-prop Canvas/Panel size 1,2", "unknown property 'size'"},
        {"expect-prop Canvas/Panel alpha 1 x", "the tolerance must be a number"},
        {"scroll Canvas/List", "scroll needs a node path and a distance"},
        {"wait-real", "wait-real needs a number"},
        {"quit now", "quit takes nothing"},
        {"console", "console needs a command line"},
        {"shot", "shot needs a file name"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        err.str("");
        marks = 0;
        EXPECT_EQ(Run("console mark\n# fine so far\n\n" + std::string(c.line) + "\nconsole mark\n"),
                  Outcome::BadScript);
        EXPECT_EQ(marks, 0) << "no line may run when one is bad";
        EXPECT_NE(err.str().find("s.txt:4: "), std::string::npos) << err.str();
        EXPECT_NE(runner.lastError().find(c.says), std::string::npos) << runner.lastError();
    }
    EXPECT_EQ(ScriptRunner::ExitStatus(Outcome::BadScript), 2);
}

TEST_F(ScriptFixture, CheckReadsTheWholeScriptAndRunsNothing) {
    // "tap Nowhere" passes although no such node exists, because a path is looked up when its line
    // runs, not when the script is read. The frame count of 0 below shows that "wait 5" did not
    // step the engine either.
    EXPECT_TRUE(runner.Check("console mark\nwait 5\ntap Nowhere\nquit\n", "c.txt"));
    EXPECT_EQ(runner.lastError(), "");
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(engine.time().frameCount(), 0);
    EXPECT_FALSE(runner.Check("console mark\n\nwait soon\n", "c.txt"));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The empty second line is counted, which makes the bad line number 3.
    EXPECT_EQ(runner.lastError().rfind("c.txt:3: wait needs a number", 0), 0u)
        << runner.lastError();
    EXPECT_EQ(marks, 0);
}

TEST_F(ScriptFixture, WaitAdvancesTheVirtualClockInFixedSteps) {
    // Mixes both line endings, a line of blanks, an indented comment and a last line without a
    // newline. Half a second gives 30 frames, so the default step is 1/60 s, and "wait 0" is valid
    // but adds no frame.
    EXPECT_EQ(Run("# comment\r\n\r\n   \nwait 0.5\r\n  # indented comment\nwait 0"),
              Outcome::Finished);
    EXPECT_NEAR(engine.time().unscaledTime(), 0.5, 1e-5);
    EXPECT_EQ(engine.time().frameCount(), 30);

    // The last step is cut short so that the wait ends exactly on time: 0.5 s at 0.2 s a step
    // takes three frames, bringing the count from 30 to 33 and the unscaled clock from 0.5 to 1.0.
    runner.SetStep(0.2f);
    engine.time().SetTimeScale(4);  // waits are real time: a fast fight does not shorten them
    EXPECT_EQ(Run("wait 0.5"), Outcome::Finished);
    EXPECT_NEAR(engine.time().unscaledTime(), 1.0, 1e-5);
    EXPECT_EQ(engine.time().frameCount(), 33);  // 0.2 + 0.2 + 0.1
}

TEST_F(ScriptFixture, WithTheFastClockAWaitJumpsFromEventToEvent) {
    runner.SetFastClock(true);
    std::vector<double> fired;
    // Uses a tween as a timer: what it moves is a float nobody looks at, and its completion notes
    // the time. The getter and the setter share ownership of the float, since they are called long
    // after this function has returned.
    auto timer = [&](float seconds) {
        auto v = std::make_shared<float>(0.0f);
        Tween::To(engine, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, seconds)
            .OnComplete([&] { fired.push_back(engine.time().time()); });
    };
    timer(40);
    timer(75);
    // The label changes at the second timer, so the check after the wait
    // sees what fixed steps would have shown.
    auto v = std::make_shared<float>(0.0f);
    Tween::To(engine, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 75).OnComplete([this] {
        panel->Find("Title")->GetComponent<Text>()->SetText("到了");
    });
    EXPECT_EQ(Run("wait 100\nexpect-text Canvas/Panel/Title 到了"), Outcome::Finished) << err.str();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 40, 1e-4);
    EXPECT_NEAR(fired[1], 75, 1e-4);
    EXPECT_NEAR(engine.time().unscaledTime(), 100, 1e-4);
    // Fixed steps of 1/60 s would need 6000 frames for this wait. Both tweens that end at 75
    // finish in one frame, and the end of the wait gets a frame of its own although nothing else
    // happens at 100.
    EXPECT_EQ(engine.time().frameCount(), 3);  // 40, 75, 100
}

TEST_F(ScriptFixture, ExpectTextMatchesExactly) {
    // In a script, a backslash followed by n stands for a line break, so the doubled backslash in
    // these literals is one backslash in the script. A space typed instead of the break does not
    // match.
    const struct {
        const char* line;
        Outcome outcome;
    } cases[] = {
        {"expect-text Canvas/Panel/Title 你好", Outcome::Finished},
        {"expect-text Canvas/Panel/Body 第一行\\n第二行", Outcome::Finished},
        {"expect-text Canvas/Panel 你好", Outcome::Finished},       // first label below the node
        {"expect-text Canvas/Panel/Title 你好 ", Outcome::Failed},  // the trailing space counts
        {"expect-text Canvas/Panel/Title  你好", Outcome::Failed},  // one separator only
        {"expect-text Canvas/Panel/Title 你", Outcome::Failed},
        {"expect-text Canvas/Panel/Body 第一行 第二行", Outcome::Failed},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.outcome) << runner.lastError();
    }
    Label("Empty", canvas, "");
    // With no text after the path, the label is expected to be empty. The single space in the next
    // script is just the separator, so it means the same.
    EXPECT_EQ(Run("expect-text Canvas/Empty"), Outcome::Finished);
    EXPECT_EQ(Run("expect-text Canvas/Empty "), Outcome::Finished);
    // The label holds real backslashes, one of them followed by the letter n. The script has to
    // double each of them, otherwise its last two characters would be read as a line break.
    Label("Slashes", canvas, "a\\b \\n");
    EXPECT_EQ(Run("expect-text Canvas/Slashes a\\\\b \\\\n"), Outcome::Finished)
        << runner.lastError();
}

TEST_F(ScriptFixture, FailedCheckReportsWhatWasFoundAndStops) {
    EXPECT_EQ(Run("console mark\nexpect-text Canvas/Panel/Body 第一行\nconsole mark"),
              Outcome::Failed);
    EXPECT_EQ(marks, 1) << "the script stops at the failed check";
    // Comparing the whole stream also shows that nothing else was written. The line break found in
    // the label is printed in its escaped form, so the message stays on one line and can be pasted
    // back into a script.
    EXPECT_EQ(
        err.str(),
        "s.txt:2: expect-text Canvas/Panel/Body: expected \"第一行\", found \"第一行\\n第二行\"\n");
    EXPECT_EQ(ScriptRunner::ExitStatus(Outcome::Failed), 1);

    err.str("");
    Node::Create("Bare", canvas);
    EXPECT_EQ(Run("expect-text Canvas/Bare 字"), Outcome::Failed);
    EXPECT_NE(err.str().find("s.txt:1: expect-text Canvas/Bare: expected \"字\", found no label"),
              std::string::npos)
        << err.str();
}

TEST_F(ScriptFixture, MissingOrInactiveNodesFail) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"tap Canvas/Nope", "tap: no node at Canvas/Nope"},
        {"tap Canvas/Hidden/Label", "tap: Canvas/Hidden/Label is inactive"},
        {"expect-text Canvas/Nope x", "expect-text: no node at Canvas/Nope"},
        {"expect-text Canvas/Hidden/Label 看不见", "expect-text: Canvas/Hidden/Label is inactive"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(std::string("wait 0.1\n") + c.line), Outcome::Failed);
        EXPECT_EQ(runner.lastError(), std::string("s.txt:2: ") + c.says);
    }
    // Labels below an inactive child do not answer for the parent either.
    Node* box = Node::Create("Box", canvas);
    // The switched-off label comes first below Box, so a search that ignored the active state
    // would find its text and the check would fail.
    Label("Off", box, "旧")->node()->SetActive(false);
    Label("On", box, "新");
    EXPECT_EQ(Run("expect-text Canvas/Box 新"), Outcome::Finished) << runner.lastError();
}

TEST_F(ScriptFixture, PathsPickAmongCellsOfOneNameAndMayBeQuoted) {
    // Canvas/Scroll View/Content holds three "Cell"s (the middle one hidden)
    // and a child literally named "Odd[1]".
    Node* content = Node::Create("Content", Node::Create("Scroll View", canvas));
    Label("Cell", content, "甲");
    Label("Cell", content, "乙")->node()->SetActive(false);
    Label("Cell", content, "丙");
    Label("Odd[1]", content, "怪");
    const struct {
        const char* line;
        Outcome outcome;
        // For the lines that succeed this is empty, and an empty string is found in any text, so
        // the search at the end of the loop holds for them whatever lastError contains.
        const char* says;  // the error, when it fails
    } cases[] = {
        {"expect-text \"Canvas/Scroll View/Content/Cell\" 甲", Outcome::Finished, ""},
        {"expect-text \"Canvas/Scroll View/Content/Cell[0]\" 甲", Outcome::Finished, ""},
        // Hidden cells keep their place in the count.
        {"expect-text \"Canvas/Scroll View/Content/Cell[2]\"  丙", Outcome::Failed,
         "expected \" 丙\", found \"丙\""},
        {"expect-text \"Canvas/Scroll View/Content/Cell[2]\" 丙", Outcome::Finished, ""},
        {"tap \"Canvas/Scroll View/Content/Cell[1]\"", Outcome::Failed,
         "tap: Canvas/Scroll View/Content/Cell[1] is inactive"},
        {"tap \"Canvas/Scroll View/Content/Cell[3]\"", Outcome::Failed,
         "tap: no node at Canvas/Scroll View/Content/Cell[3]"},
        {"tap \"Canvas/Scroll View/Content/Cell[-1]\"", Outcome::Failed, "no node at"},
        {"tap \"Canvas/Scroll View/Content/Cell[]\"", Outcome::Failed, "no node at"},
        // A name that looks like an index is found as written first.
        {"expect-text \"Canvas/Scroll View/Content/Odd[1]\" 怪", Outcome::Finished, ""},
        {"expect-text Canvas/Panel[0]/Title[0] 你好", Outcome::Finished, ""},
        {"tap Canvas/Scroll View/Content", Outcome::BadScript, "tap takes one path"},
        {"tap \"Canvas/Scroll View", Outcome::BadScript, "needs its closing quote"},
        {"expect-text \"Canvas/Panel\"x 你好", Outcome::BadScript, "needs its closing quote"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(Run(c.line), c.outcome) << runner.lastError();
        EXPECT_NE(runner.lastError().find(c.says), std::string::npos) << runner.lastError();
    }
}

TEST_F(ScriptFixture, WaitUntilStepsUntilTheLabelReadsTheText) {
    // A change made by a frame step: the wait ends on that frame.
    Text* title = panel->Find("Title")->GetComponent<Text>();
    auto* ticker = Node::Create("Ticker", canvas)->AddComponent<OnFrame>();
    // Acts on a single frame number, so it cannot overwrite the text set later in this test. The
    // first wait has to end with the count still at 30, which means the label is looked at right
    // after each frame.
    ticker->fn = [&] {
        if (engine.time().frameCount() == 30) title->SetText("到了");
    };
    EXPECT_EQ(Run("wait-until Canvas/Panel/Title 到了"), Outcome::Finished) << runner.lastError();
    EXPECT_EQ(engine.time().frameCount(), 30);

    // A report from another thread, queued for the main thread while the
    // script waits; the fast clock does not make it skip the frames.
    runner.SetFastClock(true);
    std::thread reporter([this, title] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.dispatcher().Enqueue([title] { title->SetText("回报"); });
    });
    // The outcome is kept and checked after the join, because a std::thread destroyed while still
    // joinable ends the program. The thread also uses the engine and the label, so it must be
    // finished before the fixture goes away.
    const Outcome outcome = Run("wait-until Canvas/Panel/Title 回报\nexpect-text Canvas/Panel/Title 回报");
    reporter.join();
    EXPECT_EQ(outcome, Outcome::Finished) << runner.lastError();

    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"wait-until Canvas/Panel/Title 从不", "s.txt:1: wait-until Canvas/Panel/Title: \"从不\" not seen in 30 s (found \"回报\")"},
        {"wait-until Canvas/Nope 从不", "s.txt:1: wait-until Canvas/Nope: \"从不\" not seen in 30 s (no node there)"},
    };
    runner.SetFastClock(false);
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Earlier waits have already moved the frame count, so the limit is checked on the
        // difference: 30 s at 60 frames a second is at least 1800 frames.
        const long before = engine.time().frameCount();
        EXPECT_EQ(Run(c.line), Outcome::Failed);
        EXPECT_EQ(runner.lastError(), c.says);
        EXPECT_GE(engine.time().frameCount() - before, 30 * 60) << "it waited the whole limit";
    }
    EXPECT_EQ(Run("wait-until"), Outcome::BadScript);
}

// Needs the real event system: the tap goes through its hit test.
TEST_F(ScriptFixture, TapClicksTheButtonUnderTheNode_NeedsRealEventSystem) {
    Node* btn = Node::Create("Btn", canvas);
    btn->SetLocalPosition({100, -200});
    btn->SetSize({160, 80});
    btn->AddComponent<Image>();
    int clicks = 0;
    btn->AddComponent<Button>()->AddListener([&] { ++clicks; });
    EXPECT_EQ(Run("tap Canvas/Btn\ntap Canvas/Btn"), Outcome::Finished) << runner.lastError();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(err.str(), "") << "no warning for a tap that landed";

    // A tap that misses goes on, with a word about where it went.
    Node* mask = Node::Create("Mask", canvas);
    mask->SetSize({Engine::kCanvasWidth, Engine::kCanvasHeight});
    mask->AddComponent<Image>();
    mask->AddComponent<Button>();
    EXPECT_EQ(Run("tap Canvas/Btn\nconsole mark"), Outcome::Finished);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(err.str(),
              "s.txt:1: warning: the tap on Canvas/Btn went to Canvas/Mask, drawn over it\n");
    // The mask has to go before the next step, or it would catch the taps meant for the button
    // again.
    Node::Destroy(mask);

    // Off the screen a tap still reaches it, but no finger could.
    err.str("");
    // The button's left edge now lies at x = 720, the canvas width, so its whole 160 units are
    // beyond the right side. The click is still delivered and counted, with a warning beside it.
    btn->SetLocalPosition({Engine::kCanvasWidth, -200});
    EXPECT_EQ(Run("tap Canvas/Btn"), Outcome::Finished);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(err.str(), "s.txt:1: warning: the tap on Canvas/Btn landed at 720,-200,160,80 (x,y,w,h), "
                         "off the screen, where no player can touch\n");
    btn->SetLocalPosition({100, -200});

    err.str("");
    // The button is still the one hit, but it does not react. The warning therefore names the same
    // node twice, and the outcome stays Finished.
    btn->GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(Run("tap Canvas/Btn"), Outcome::Finished);
    EXPECT_EQ(err.str(),
              "s.txt:1: warning: the tap on Canvas/Btn reached Canvas/Btn, which did not act\n");
}

TEST_F(ScriptFixture, DumpPrintsTheActiveTree) {
    EXPECT_EQ(Run("dump"), Outcome::Finished);
    // Hidden and its label are missing because inactive branches are skipped. Each level is
    // indented by two spaces yet shows its full path, so a printed path can be used in a command
    // as it stands.
    EXPECT_EQ(out.str(),
              "Canvas\n"
              "  Canvas/Panel\n"
              "    Canvas/Panel/Title \"你好\"\n"
              "    Canvas/Panel/Body \"第一行\\n第二行\"\n");
}

TEST_F(ScriptFixture, DumpFlagsAddTheLookOfEveryNodeOfTheTreeOrOfOnePart) {
    panel->SetLocalPosition({10, -20});
    panel->SetSize({200, 100});
    panel->SetLocalScale({0.5f, 0.5f, 1});
    Node* btn = Node::Create("Btn", panel);
    btn->SetSize({40, 20});
    btn->AddComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    btn->AddComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(Run("dump --pos --scale --alpha --color --interactable --rect Canvas/Panel"),
              Outcome::Finished)
        << runner.lastError();
    // The scale is a node's own, while the rect includes the scale of its parents: Btn is 40 by 20
    // and prints 1,1, but covers 20 by 10 under the panel's 0.5. A property the node lacks is left
    // out, such as the panel's alpha. A colour shows its alpha only when not opaque: 0.5 of 255
    // rounds to 128, hex 80.
    EXPECT_EQ(out.str(),
              "Canvas/Panel pos=10,-20 scale=0.5,0.5 rect=10,-20,100,50\n"
              "  Canvas/Panel/Title \"你好\" pos=0,0 scale=1,1 alpha=1 color=#FFFFFF rect=10,-20,50,50\n"
              "  Canvas/Panel/Body \"第一行\\n第二行\" pos=0,0 scale=1,1 alpha=1 color=#FFFFFF "
              "rect=10,-20,50,50\n"
              "  Canvas/Panel/Btn pos=0,0 scale=1,1 alpha=0.5 color=#FF000080 interactable=false "
              "rect=10,-20,20,10\n");
    // The stream still holds the first dump, and the comparison below is with the whole text.
    out.str("");
    EXPECT_EQ(Run("dump --all \"Canvas/Panel/Btn\""), Outcome::Finished) << runner.lastError();
    EXPECT_EQ(out.str(),
              "Canvas/Panel/Btn pos=0,0 rect=10,-20,20,10 scale=1,1 alpha=0.5 color=#FF000080 "
              "interactable=false active=true\n");
}

TEST_F(ScriptFixture, ExpectPropReadsTheLookOfANodeWithinATolerance) {
    // Slightly off 100 on purpose: the difference of 0.004 falls within the default tolerance and
    // is not printed. Against 100.5 it is 0.496, which fails by default and passes with a
    // tolerance of 0.6.
    panel->SetLocalPosition({100.004f, -20});
    panel->SetSize({200, 100});
    Node* btn = Node::Create("Btn", panel);
    btn->AddComponent<Image>()->SetAlpha(0.25f);
    btn->AddComponent<Button>();
    // The number of values must match too, so "pos 100" fails against a pair. An alpha of 0.25
    // becomes 64 of 255, hex 40, and a colour given without alpha does not match it. Unlike tap
    // and expect-text, this check accepts an inactive node, or "active false" could not be tested.
    const struct {
        const char* line;
        const char* fails;  // empty: the check holds
    } cases[] = {
        {"expect-prop Canvas/Panel pos 100,-20", ""},
        {"expect-prop Canvas/Panel pos 100.5,-20", "expected 100.5,-20, found 100,-20"},
        {"expect-prop Canvas/Panel pos 100.5,-20 0.6", ""},
        {"expect-prop Canvas/Panel pos 100", "expected 100, found 100,-20"},
        {"expect-prop Canvas/Panel rect 100,-20,200,100", ""},
        {"expect-prop Canvas/Panel/Btn alpha 0.25", ""},
        {"expect-prop Canvas/Panel/Btn color #FFFFFF40", ""},
        {"expect-prop Canvas/Panel/Btn color #FFFFFF", "expected #FFFFFF, found #FFFFFF40"},
        {"expect-prop Canvas/Panel/Btn interactable true", ""},
        {"expect-prop Canvas/Panel alpha 1", "expected 1, the node has no alpha"},
        {"expect-prop Canvas/Hidden/Label active false", ""},
        {"expect-prop Canvas/Nope active false", "no node at Canvas/Nope"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome o = Run(c.line);
        if (*c.fails == 0) {
            EXPECT_EQ(o, Outcome::Finished) << runner.lastError();
        } else {
            EXPECT_EQ(o, Outcome::Failed);
            EXPECT_NE(runner.lastError().find(c.fails), std::string::npos) << runner.lastError();
        }
    }
}

TEST_F(ScriptFixture, ScrollBringsRowsFurtherDownIntoViewWithinTheListsBounds) {
    Node* list = Node::Create("List", canvas);
    list->SetSize({100, 100});
    auto* view = list->AddComponent<ScrollView>();
    Node* content = Node::Create("Content", list);
    content->SetSize({100, 400});
    Node* row = Node::Create("Row", content);
    // The path names a row, not the list: the command climbs from the given node to the nearest
    // scroll view, which is why the error further down says "on or above".
    EXPECT_EQ(Run("scroll Canvas/List/Content/Row 120"), Outcome::Finished) << runner.lastError();
    EXPECT_FLOAT_EQ(view->offset().y, 120);
    // The content is 400 high in a view of 100, so the offset can reach 300 at most. Scrolling by
    // 1000 from 120 stops at 300, and -50 then leads to 250. Without the limit the result would be
    // 1070.
    EXPECT_EQ(Run("scroll Canvas/List 1000\nscroll Canvas/List -50"), Outcome::Finished);
    EXPECT_FLOAT_EQ(view->offset().y, 250) << "kept at the bottom, then back up 50";
    (void)row;
    EXPECT_EQ(Run("scroll Canvas/Panel 10"), Outcome::Failed);
    EXPECT_NE(runner.lastError().find("no scroll view on or above Canvas/Panel"), std::string::npos);
}

TEST_F(ScriptFixture, WaitRealGivesAnotherThreadWallTimeToReport) {
    Text* title = panel->Find("Title")->GetComponent<Text>();
    std::thread reporter([this, title] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.dispatcher().Enqueue([title] { title->SetText("回报"); });
    });
    const Outcome outcome = Run("wait-real 1\nexpect-text Canvas/Panel/Title 回报");
    reporter.join();
    EXPECT_EQ(outcome, Outcome::Finished) << runner.lastError();
    EXPECT_GT(engine.time().frameCount(), 0);
    // The virtual clock may not run ahead of the wall clock here: one real second gives at most
    // one second of engine time, plus one frame of 1/60 s.
    EXPECT_LE(engine.time().time(), 1.0 + 1.0 / 60);
}

TEST_F(ScriptFixture, ConsoleAndSave) {
    EXPECT_EQ(Run("console mark a b"), Outcome::Finished);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(Run("console nosuch"), Outcome::Failed);
    EXPECT_NE(runner.lastError().find("s.txt:1: console: no command runs 'nosuch'"),
              std::string::npos);

    // Without a "save" command the script says so and goes on.
    ASSERT_FALSE(Console::Has("save"));
    EXPECT_EQ(Run("save\nconsole mark"), Outcome::Finished);
    EXPECT_NE(err.str().find("s.txt:1: save: no \"save\" console command"), std::string::npos)
        << err.str();
    EXPECT_EQ(marks, 4);

    int saves = 0;
    // The function refers to a local counter, so the command is removed again before the test body
    // ends.
    Console::Register("save", "保存", [&](const std::vector<std::string>&) { ++saves; });
    EXPECT_EQ(Run("save\nsave"), Outcome::Finished);
    Console::Unregister("save");
    EXPECT_EQ(saves, 2);
}

TEST_F(ScriptFixture, ShotGoesThroughTheHook) {
    EXPECT_EQ(Run("shot a.png"), Outcome::Failed);
    EXPECT_NE(runner.lastError().find("s.txt:1: shot: screenshots need a renderer"),
              std::string::npos);

    std::vector<std::string> files;
    // The hook answers with an empty string for success and otherwise with the reason, which the
    // runner puts after the command and the file name. The third shot must not reach the hook,
    // since the second has already stopped the script.
    runner.SetScreenshotHook([&](const std::string& f) -> std::string {
        files.push_back(f);
        return f == "bad.png" ? "disk full" : "";
    });
    EXPECT_EQ(Run("shot first.png\nshot bad.png\nshot never.png"), Outcome::Failed);
    EXPECT_EQ(files, (std::vector<std::string>{"first.png", "bad.png"}));
    EXPECT_EQ(runner.lastError(), "s.txt:2: shot bad.png: disk full");
}

TEST_F(ScriptFixture, QuitStopsTheScript) {
    EXPECT_EQ(Run("console mark\nquit\nconsole mark"), Outcome::Quit);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(ScriptRunner::ExitStatus(Outcome::Quit), 0);
    EXPECT_EQ(ScriptRunner::ExitStatus(Outcome::Finished), 0);

    // A quit asked for from inside a frame (the console's "quit") ends a long
    // wait at once.
    int frames = 0;
    // The wait would last 6000 frames at the default step. Asking on the third frame must end it
    // with that frame and skip the line after it, so marks stays at 1. That this script starts at
    // all shows that the earlier quit does not carry over to the next run.
    canvas->AddComponent<OnFrame>()->fn = [&] {
        if (++frames == 3) runner.RequestQuit();
    };
    EXPECT_EQ(Run("wait 100\nconsole mark"), Outcome::Quit);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(marks, 1);
}

TEST_F(ScriptFixture, ErrorsInAFrameStepReachTheCaller) {
    canvas->AddComponent<OnFrame>()->fn = [] { throw std::runtime_error("broken table"); };
    // An exception from a component is not turned into a Failed outcome. It passes through the
    // runner, so whoever runs a script has to be ready for it.
    EXPECT_THROW(Run("wait 1"), std::runtime_error);
}

TEST_F(ScriptFixture, RunFileNamesTheFileInMessages) {
    TempDir dir;
    std::string path = dir / "intro.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the runner opens it.
    std::ofstream(path) << "wait 0.1\nexpect-text Canvas/Panel/Title 再见\n";
    EXPECT_EQ(runner.RunFile(path), Outcome::Failed);
    EXPECT_EQ(runner.lastError().rfind(path + ":2: ", 0), 0u) << runner.lastError();

    // A script that cannot be read counts as a bad script, exit status 2, and not as a failed
    // check, which gives 1.
    EXPECT_EQ(runner.RunFile(dir / "missing.txt"), Outcome::BadScript);
    EXPECT_NE(runner.lastError().find("cannot read script"), std::string::npos);
}
