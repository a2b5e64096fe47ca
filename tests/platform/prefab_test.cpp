/*
 * Checks how JSON layouts become node trees: the properties each widget ends up with, when
 * component notifications run, how loaded layouts are cached, and what a faulty layout reports.
 * Tests either load files under the resource root that LayoutDataScope sets, or pass text straight
 * to Prefab::Parse, which needs no file. The layout cache, the log, the resource root and
 * Probe::events are shared by the whole process, so the fixture resets them around each test and
 * no test relies on what an earlier one left behind.
 */
#include "platform/prefab.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/probe_component.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/vertical_layout.h"
#include "support/temp_dir.h"

using namespace vl;
using vl::test::Probe;

namespace {

struct PrefabFixture : ::testing::Test {
    // Declared before the engine, so the resource root is set and Probe registered before the
    // engine is built, and the old root comes back only after the engine is gone.
    vl::test::LayoutDataScope data;
    Engine engine;
    void SetUp() override {
        Prefab::ClearCache();
        Log::SetEcho(false);
        // TryInstantiateReturnsNullAndLogsOnce expects an exact count of messages, so each test
        // has to start from an empty log.
        Log::Clear();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the cached layouts go while
        // the engine still exists.
        Prefab::ClearCache();
        Log::SetEcho(true);
    }
};

TEST_F(PrefabFixture, BuildsTheTreeWithEveryWidgetsProperties) {
    Node* p = Prefab::Instantiate("Qorin/Prefab/UIPanel/TestPanel", engine.root());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), engine.root());
    EXPECT_EQ(p->name(), "TestPanel");
    EXPECT_EQ(p->localPosition(), Vec3(0, 10, 0));
    EXPECT_EQ(p->size(), Vec2(720, 1280));
    auto* bg = p->GetComponent<Image>();
    // The last two digits are alpha: CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(bg->color().ToHtml(), "#223344CC");
    EXPECT_FALSE(bg->raycastTarget());

    auto* title = p->Find("Title")->GetComponent<Text>();
    // text() gives back the markup as written, tags included.
    EXPECT_EQ(title->text(), "<b>深渊</b>");
    EXPECT_EQ(title->fontSize(), 40);
    EXPECT_EQ(title->hAlign(), Text::HAlign::Left);
    EXPECT_EQ(title->vAlign(), Text::VAlign::Top);
    EXPECT_FALSE(title->wrap());
    EXPECT_FLOAT_EQ(title->lineSpacing(), 1.5f);

    Node* close = p->Find("CloseBtn");
    EXPECT_EQ(close->localScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(close->GetComponent<Image>()->sprite(), "close");
    EXPECT_FLOAT_EQ(close->GetComponent<Image>()->cornerRadius(), 8);
    EXPECT_FALSE(close->GetComponent<Button>()->interactable());

    // Find also reaches inactive nodes: Body is hidden and still found.
    Node* body = p->Find("Body");
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->localScale(), Vec3(2, 3, 1));
    EXPECT_FLOAT_EQ(body->localEulerAngles().z, 45);
    EXPECT_EQ(body->size(), Vec2(100, 100));  // the default

    // A slash in the name steps down one level, here to the Fill node under Hp.
    EXPECT_FLOAT_EQ(p->Find("Hp/Fill")->GetComponent<Image>()->fillAmount(),
                    0.25f);  // the slider drives it
    EXPECT_TRUE(p->Find("Tabs")->GetComponent<ToggleGroup>()->allowSwitchOff());
    auto* t1 = p->Find("Tabs/T1")->GetComponent<Toggle>();
    EXPECT_TRUE(t1->isOn());
    EXPECT_FALSE(t1->interactable());
    auto* vlay = p->Find("List/Content")->GetComponent<VerticalLayout>();
    EXPECT_FLOAT_EQ(vlay->spacing, 4);
    EXPECT_FALSE(vlay->keepTop);
    auto* grid = p->Find("List/Grid")->GetComponent<GridLayout>();
    EXPECT_EQ(grid->cellSize, Vec2(50, 60));
    EXPECT_EQ(grid->spacing, Vec2(3, 3));
    EXPECT_EQ(grid->columns, 4);
    EXPECT_NE(p->Find("List")->GetComponent<ScrollView>(), nullptr);
}

TEST_F(PrefabFixture, OnCreateRunsOnceAfterTheWholeTreeExists) {
    Node* p = Prefab::Instantiate("Qorin/Prefab/UIPanel/TestPanel", engine.root());
    // The root saw all six children and both components; the hidden Label waits.
    EXPECT_EQ(Probe::events,
              (std::vector<std::string>{"root:create children=6 components=2", "root:activate"}));
    // Emptied so that the next comparison holds only what SetActive sets off.
    Probe::events.clear();
    p->Find("Body")->SetActive(true);
    EXPECT_EQ(Probe::events,
              (std::vector<std::string>{"deep:create children=0 components=2", "deep:activate"}));

    // Under an inactive parent nothing runs until it shows.
    Probe::events.clear();
    Node* off = Node::Create("Off", engine.root());
    // Switched off before the layout goes in; under an active parent the root's OnCreate would
    // already have run, as it did for p.
    off->SetActive(false);
    Node* q = Prefab::Instantiate("Qorin/Prefab/UIPanel/TestPanel", off);
    EXPECT_TRUE(Probe::events.empty());
    // The tree is attached at once; only its notifications wait.
    EXPECT_EQ(off->childCount(), 1);
    off->SetActive(true);
    // Create and activate of the root's probe. The one tagged "deep" stays silent, because Body is
    // itself stored inactive.
    EXPECT_EQ(Probe::events.size(), 2u);
    EXPECT_NE(q, p);
}

TEST_F(PrefabFixture, StoredInactiveRootWaitsForItsFirstShowing) {
    Node* p = Prefab::Instantiate("Qorin/Prefab/UIPanel/HiddenPanel", engine.root());
    EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(Probe::events.empty());
    p->SetActive(true);
    // A node gets both its create and its activate before its child gets either, so a parent's
    // OnActivate can't count on its children having had OnCreate.
    EXPECT_EQ(Probe::events,
              (std::vector<std::string>{"probe:create children=1 components=1", "probe:activate",
                                        "inner:create children=0 components=1", "inner:activate"}));
}

TEST_F(PrefabFixture, CachedAfterTheFirstParse) {
    const Prefab& a = Prefab::Load("Qorin/Prefab/UIPanel/HiddenPanel");
    // Compares addresses: the second Load must hand back the same object, not an equal copy.
    EXPECT_EQ(&Prefab::Load("Qorin/Prefab/UIPanel/HiddenPanel"), &a);
    EXPECT_EQ(a.file(), "Qorin/Prefab/UIPanel/HiddenPanel.json");
    // Instances do not share components with the cached template or each other.
    Node* x = a.Instantiate(engine.root());
    Node* y = a.Instantiate(engine.root());
    EXPECT_NE(x->GetComponent<Probe>(), y->GetComponent<Probe>());
    EXPECT_NE(x->GetComponent<Probe>(), a.root().components[0].get());
}

// A layout is found by its root and path together, without the two being
// joined for the look-up: the same path under another root, and a name that
// begins like another, are layouts of their own.
TEST_F(PrefabFixture, LayoutsAreFoundByRootAndPathTogether) {
    TempDir a, b;
    // The smallest layout that parses, a name alone; that name later tells which file was really
    // loaded.
    auto write = [](const std::string& file, const char* name) {
        std::ofstream(file) << "{\"name\": \"" << name << "\"}";
    };
    write(a / "T.json", "aT");
    write(a / "TX.json", "aTX");
    write(a / "T2.json", "aT2");
    write(b / "T.json", "bT");
    const std::string oldRoot = Resources::Root();
    struct Case {
        const std::string* root;
        const char* path;
        const char* want;
    };
    // The roots are held as pointers into a and b, which outlive the table. With a cache keyed by
    // path alone, the third case would get "aT" from the first instead of "bT".
    const std::vector<Case> cases = {{&a.path(), "T", "aT"}, {&a.path(), "TX", "aTX"},
                                     {&b.path(), "T", "bT"}, {&a.path(), "T2", "aT2"},
                                     {&a.path(), "T", "aT"}, {&b.path(), "T", "bT"}};
    for (int pass = 0; pass < 2; ++pass)  // loaded, then found again
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + " in " + *c.root);
            // Set before each Load, since the same path means another file once the root changes.
            Resources::SetRoot(*c.root);
            EXPECT_EQ(Prefab::Load(c.path).root().name, c.want);
        }
    Resources::SetRoot(oldRoot);
}

TEST_F(PrefabFixture, FileFaultsNameTheFileAndThePath) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Indices in the JSON path count from 0, so /children/2/components/0 is the first component of
    // the third child. The last message has no .json, as no file was found to name.
    for (Case c :
         {Case{"Qorin/Prefab/UIPanel/Broken",
               "Qorin/Prefab/UIPanel/Broken.json: /children/2/components/0: unknown component type "
               "\"Imgae\""},
          Case{"Qorin/Prefab/UIPanel/BadSyntax",
               "Qorin/Prefab/UIPanel/BadSyntax.json: parse error at line 3"},
          Case{"Qorin/Prefab/UIPanel/Nope", "Qorin/Prefab/UIPanel/Nope: no such layout file"}}) {
        try {
            Prefab::Load(c.path);
            // Reached only when nothing was thrown; without it a layout wrongly accepted would
            // pass the test.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const PrefabError& e) {
            // rfind from position 0 matches only at the start, so the message may go on after the
            // expected part, as with a parser's own details.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(PrefabFixture, TryInstantiateReturnsNullAndLogsOnce) {
    EXPECT_EQ(Prefab::TryInstantiate("Qorin/Prefab/UIPanel/Broken", engine.root()), nullptr);
    EXPECT_EQ(Prefab::TryInstantiate("Qorin/Prefab/UIPanel/Broken", engine.root()), nullptr);
    EXPECT_EQ(Log::Count("unknown component type \"Imgae\""), 1);
    // A failed build leaves no partial tree under the parent.
    EXPECT_EQ(engine.root()->childCount(), 0);
}

// Faults inside a file, each with the JSON path it must name.
TEST_F(PrefabFixture, ContentFaultsAreReportedWithTheirJsonPath) {
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    };
    // A bad value or unknown key is reported at that key, a missing "type" or "name" at the object
    // lacking it, and a root that is no object at "/". The -1e400 case has an empty path because
    // the JSON parser itself fails, before there is a node to point at. 4294967296 is 2^32, which
    // cut down to a 32-bit int would become 0 and pass for a real size.
    const Case cases[] = {
        {R"({"name":"X","components":[{"type":"Image","colour":"#FFF"}]})", "/components/0/colour",
         "unknown property \"colour\" of Image"},
        {R"({"name":"X","components":[{"type":"Probe"},{"type":"StartPanel2"}]})", "/components/1",
         "unknown component type \"StartPanel2\""},
        {R"({"name":"X","children":[{"name":"Y","components":[{"type":"Text","size":"big"}]}]})",
         "/children/0/components/0/size", "expected a whole number"},
        {R"({"name":"X","components":[{"type":"Image","color":"#GG0000"}]})", "/components/0/color",
         "expected a colour"},
        {R"({"name":"X","components":[{"type":"Text","align":"middle"}]})", "/components/0/align",
         "expected one of left, center, right"},
        {R"({"name":"X","components":[{"type":"GridLayout","columns":0}]})",
         "/components/0/columns", "at least 1 column"},
        {R"({"name":"X","components":[{"color":"#FFFFFF"}]})", "/components/0", "needs a \"type\""},
        {R"({"name":"X","children":[{"name":"A"},{"pos":[1,2]}]})", "/children/1",
         "needs a \"name\""},
        {R"({"name":"X","children":[{"name":"A","poss":[1,2]}]})", "/children/0/poss",
         "unknown node property"},
        {R"({"name":"X","pos":[1]})", "/pos", "expected [x, y]"},
        {R"({"name":"X","size":[1,2,3]})", "/size", "expected [width, height]"},
        {R"({"name":"X","active":"yes"})", "/active", "expected true or false"},
        {R"({"name":"X","children":{}})", "/children", "expected an array"},
        {R"([1,2])", "/", "expected a node object"},
        {R"({"name":"X","components":[{"type":"Button","tag":"x"}]})", "/components/0/tag",
         "unknown property \"tag\" of Button (it takes interactable)"},
        // Found by fuzzing: a number beyond double escaped as a library
        // exception, and a whole number beyond int was converted anyway.
        {R"({"name":"X","pos":[-1e400,0]})", "", "number overflow parsing '-1e400'"},
        {R"({"name":"X","components":[{"type":"Text","size":1e20}]})", "/components/0/size",
         "a whole number in the range of int"},
        {R"({"name":"X","components":[{"type":"Text","size":4294967296}]})",
         "/components/0/size", "a whole number in the range of int"},
    };
    for (const Case& c : cases) {
        try {
            // "mem.json" is only the label that errors carry; the text comes from memory.
            Prefab::Parse(c.text, "mem.json");
            ADD_FAILURE() << c.text << " parsed";
        } catch (const PrefabError& e) {
            EXPECT_EQ(e.file(), "mem.json");
            EXPECT_EQ(e.jsonPath(), c.path) << c.text << " -> " << e.what();
            // The path must match exactly, the reason need only contain the expected words.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

// A layout nested 20,000 nodes deep overflowed the stack (and at 10,000 took
// 1.5 GB of JSON paths); now the parse stops at its limit, and a deep but
// sane layout still loads.
TEST_F(PrefabFixture, NestingIsLimited) {
    // Each step opens an object and an array, so n steps around the innermost node make 2n + 1
    // JSON levels.
    auto nested = [](int nodes) {
        std::string s;
        for (int i = 0; i < nodes; ++i) s += R"({"name":"a","children":[)";
        s += R"({"name":"b"})";
        for (int i = 0; i < nodes; ++i) s += "]}";
        return s;
    };
    // 45 steps give 91 levels, within the limit of 100.
    EXPECT_NO_THROW(Prefab::Parse(nested(45), "ok.json"));
    // 60 steps give 121 levels, a little over the limit though only 61 nodes deep, which shows
    // that arrays count too; 20000 steps give 40001.
    for (int nodes : {60, 20000}) {
        try {
            Prefab::Parse(nested(nodes), "deep.json");
            ADD_FAILURE() << nodes << " levels parsed";
        } catch (const PrefabError& e) {
            EXPECT_EQ(e.file(), "deep.json");
            EXPECT_NE(e.reason().find("nested deeper than 100 levels"), std::string::npos) << e.what();
        }
    }
}

TEST_F(PrefabFixture, AComponentThatTakesNoPropertiesRejectsThem) {
    // Unlike Probe, it declares neither kProps nor Load, so there is no property a layout could
    // set on it.
    struct Panel : ComponentOf<Panel> {};
    // Layouts refer to a component by this registered name, not by its C++ name, and it must be
    // registered before the parse or the type is unknown.
    ComponentRegistry::Register<Panel>("PlainPanel");
    // The same component without properties parses, so the failure below can only come from
    // "speed".
    EXPECT_NO_THROW(
        Prefab::Parse(R"({"name":"P","components":[{"type":"PlainPanel"}]})", "p.json"));
    try {
        Prefab::Parse(R"({"name":"P","components":[{"type":"PlainPanel","speed":2}]})", "p.json");
        ADD_FAILURE();
    } catch (const PrefabError& e) {
        // Compares the whole message, which fixes its form: file, JSON path, then reason, parted
        // by colons.
        EXPECT_STREQ(e.what(),
                     "p.json: /components/0/speed: unknown property \"speed\" of PlainPanel (it "
                     "takes none)");
    }
}

}  // namespace
