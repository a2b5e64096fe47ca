#include "platform/draw_list_builder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/beyond_box.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/label_layout_cache.h"
#include "platform/log.h"
#include "platform/canvas_viewport.h"
#include "platform/screen_fill.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/text.h"

using namespace vl;

namespace {

using K = DrawCmd::Kind;

// A node of that size with an Image, which catches taps.
Node* Box(const char* name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition({pos.x, pos.y, 0});
    n->SetSize(size);
    n->AddComponent<Image>();
    return n;
}

struct DrawListFixture : ::testing::Test {
    Engine engine;
    DrawList list;
    std::vector<std::string> clicks;

    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    Node* Btn(const char* name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = Box(name, parent, pos, size);
        n->AddComponent<Button>()->AddListener([this, n] { clicks.push_back(n->name()); });
        return n;
    }
    void Build() { DrawListBuilder::Build(*engine.root(), list); }
    // "name:kind" of every command that draws, in order; clips as "[" and "]".
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const DrawCmd& c : list.cmds) {
            if (c.kind == K::ClipPush) out.push_back(c.unbounded ? "[*" : "[");
            else if (c.kind == K::ClipPop) out.push_back("]");
            else out.push_back(Node::FromId(c.node)->name() + (c.kind == K::Label ? ":text" : ""));
        }
        return out;
    }
    const DrawCmd* CmdOf(const Node* n) const {
        for (const DrawCmd& c : list.cmds)
            if (c.node == n->id() && c.kind != K::Label) return &c;
        return nullptr;
    }
    const DrawCmd* ClipAround(const Node* n) const {
        const DrawCmd* clip = nullptr;
        std::vector<const DrawCmd*> stack;
        for (const DrawCmd& c : list.cmds) {
            if (c.kind == K::ClipPush) stack.push_back(&c);
            else if (c.kind == K::ClipPop) stack.pop_back();
            else if (c.node == n->id()) clip = stack.empty() ? nullptr : stack.back();
        }
        return clip;
    }
};

void ExpectRect(const Rect& got, Rect want) {
    EXPECT_NEAR(got.left(), want.left(), 1e-3f);
    EXPECT_NEAR(got.right(), want.right(), 1e-3f);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1e-3f);
    EXPECT_NEAR(got.top(), want.top(), 1e-3f);
}

// The layers are the root's children in order, each node's graphics before
// its children; what is hidden, transparent or filled to nothing is left out.
TEST_F(DrawListFixture, DrawOrderIsLayersThenPreOrder) {
    Node* canvas = Node::Create("Canvas", engine.root());
    Node* panel = Box("panel", canvas, {0, 0}, {400, 400});
    Node* title = Node::Create("title", panel);
    title->SetSize({200, 40});
    title->AddComponent<Text>()->SetText("标题");
    Box("icon", panel, {0, -100}, {50, 50});
    Box("hidden", panel, {0, 0}, {50, 50})->SetActive(false);
    Box("clear", panel, {0, 0}, {50, 50})->GetComponent<Image>()->SetAlpha(0);
    Box("empty", panel, {0, 0}, {50, 50})->GetComponent<Image>()->SetFillAmount(0);
    Node* blank = Node::Create("blank", panel);
    blank->AddComponent<Text>();
    Box("dialog", canvas, {0, 0}, {300, 300});
    Box("video", engine.root(), {0, 0}, {720, 1280});  // a layer over the whole game
    Build();
    EXPECT_EQ(Sequence(),
              (std::vector<std::string>{"[", "panel", "title:text", "icon", "dialog", "video", "]"}));
    EXPECT_EQ(list.cmds[2].key.text, "标题");
    EXPECT_EQ(list.cmds[2].key.box, (Vec2{200, 40}));

    // A subtree drawn on its own brings its ancestors' rotation with it.
    canvas->SetLocalEulerAngles({0, 0, 90});
    DrawListBuilder::Build(*panel, list);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"[", "panel", "title:text", "icon", "]"}));
    EXPECT_FALSE(list.cmds[1].axisAligned);
}

// Turns add up down the tree but do not move children; a quad's corners go
// where the node's scale and summed rotation take them.
TEST_F(DrawListFixture, RotationAndScaleTurnTheDrawingNotTheChildren) {
    Node* parent = Box("parent", engine.root(), {100, 0}, {200, 100});
    parent->SetLocalEulerAngles({0, 0, 30});
    Node* child = Box("child", parent, {0, 200}, {80, 20});
    child->SetLocalEulerAngles({0, 0, 60});
    child->SetLocalScale({2, 1, 1});
    Build();
    const DrawCmd* c = CmdOf(child);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->axisAligned);
    EXPECT_FALSE(c->unscaled);
    // 90 degrees in all: the 160-wide (scaled) bar stands upright at (100, 200).
    const Vec2 right = c->xf.Apply({40, 0});
    EXPECT_NEAR(right.x, 100, 1e-3f);
    EXPECT_NEAR(right.y, 200 + 80, 1e-3f);
    ExpectRect(c->xf.Bounds(c->rect), Rect{{100, 200}, {20, 160}});

    parent->SetLocalEulerAngles({0, 0, 360});
    child->SetLocalEulerAngles({0, 0, 0});
    Build();
    EXPECT_TRUE(CmdOf(child)->axisAligned) << "a full turn is no turn";
}

// A scroll view clips its children to its rectangle, nested ones to the
// overlap, and an empty overlap hides them; unturned images wholly outside
// the clip are dropped, turned ones are left to the clip.
TEST_F(DrawListFixture, ScrollViewsClipAndCull) {
    Node* outer = Box("outer", engine.root(), {0, 0}, {400, 400});
    outer->AddComponent<ScrollView>();
    Node* inner = Box("inner", outer, {150, 0}, {200, 200});  // sticks out 50 on the right
    inner->AddComponent<ScrollView>();
    Node* cell = Box("cell", inner, {0, 0}, {100, 100});
    Box("below", outer, {0, -300}, {100, 100});  // wholly outside the outer view
    Node* turned = Box("turned", outer, {0, -300}, {100, 100});
    turned->SetLocalEulerAngles({0, 0, 45});
    Node* off = Box("off", engine.root(), {0, 0}, {100, 100});
    off->AddComponent<ScrollView>();
    Box("offChild", off, {0, 0}, {10, 10});
    Build();

    EXPECT_EQ(Sequence(), (std::vector<std::string>{"[", "outer", "[", "inner", "[", "cell", "]", "turned", "]",
                                                    "off", "[", "offChild", "]", "]"}));
    ExpectRect(list.cmds[0].rect, Rect{{0, 0}, {720, 1280}});
    ExpectRect(ClipAround(inner)->rect, Rect{{0, 0}, {400, 400}});
    ExpectRect(ClipAround(cell)->rect, Rect{{125, 0}, {150, 200}});

    // A view moved out of its parent's shows none of its children.
    inner->SetLocalPosition({500, 0, 0});
    Build();
    EXPECT_EQ(CmdOf(cell), nullptr);
    // A view rotated clips to its bounding box.
    inner->SetLocalPosition({0, 0, 0});
    inner->SetLocalEulerAngles({0, 0, 45});
    Build();
    const float d = 200 * std::sqrt(2.0f);
    ExpectRect(ClipAround(cell)->rect, Rect{{0, 0}, {d, d}});
    // A copy clips as its original does.
    Node* twin = outer->Clone(engine.root());
    Build();
    ASSERT_NE(ClipAround(twin->Find("inner/cell")), nullptr);
    ExpectRect(ClipAround(twin->Find("inner/cell"))->rect, Rect{{0, 0}, {d, d}});
}

// The slider drives the image it points at, whatever its name; an image
// named "Fill" that it does not point at is left alone, and a cloned bar
// drives its own fill.
TEST_F(DrawListFixture, SliderShowsItsValueOnItsFillImage) {
    Node* bar = Box("bar", engine.root(), {0, 0}, {400, 20});
    Node* area = Node::Create("area", bar);
    Node* shown = Box("value", area, {0, 0}, {400, 20});
    Node* decoy = Box("Fill", bar, {0, 0}, {400, 20});
    auto* s = bar->AddComponent<Slider>();
    s->SetFillImage(shown->GetComponent<Image>());
    s->SetValue(0.25f);
    Node* copy = bar->Clone(engine.root());
    copy->GetComponent<Slider>()->SetValue(0.75f);
    Build();
    ExpectRect(CmdOf(shown)->rect, Rect{{-150, 0}, {100, 20}});
    EXPECT_FLOAT_EQ(CmdOf(shown)->fill, 0.25f);
    ExpectRect(CmdOf(decoy)->rect, Rect{{0, 0}, {400, 20}});
    EXPECT_FLOAT_EQ(CmdOf(copy->Find("area/value"))->fill, 0.75f);
    EXPECT_FLOAT_EQ(CmdOf(shown)->fill, 0.25f);

    // Not below the slider: refused, nothing driven.
    Node* stray = Box("stray", engine.root(), {0, 0}, {10, 10});
    s->SetFillImage(stray->GetComponent<Image>());
    EXPECT_EQ(s->fillImage(), nullptr);
    s->SetValue(0.5f);
    EXPECT_FLOAT_EQ(stray->GetComponent<Image>()->fillAmount(), 1);
}

// Rounded corners never exceed half the drawn (filled) side.
TEST_F(DrawListFixture, RoundRectRadiusFitsTheFilledPart) {
    Node* pill = Box("pill", engine.root(), {0, 0}, {200, 40});
    auto* img = pill->GetComponent<Image>();
    img->SetCornerRadius(30);
    Build();
    EXPECT_EQ(CmdOf(pill)->kind, K::RoundRect);
    EXPECT_FLOAT_EQ(CmdOf(pill)->radius, 20);
    img->SetFillAmount(0.1f);
    Build();
    EXPECT_FLOAT_EQ(CmdOf(pill)->radius, 10);
    img->SetSprite("hero");
    Build();
    EXPECT_EQ(CmdOf(pill)->kind, K::Quad) << "a sprite is a quad; its radius is for when it is missing";
}

// What is drawn is what is tapped: a turned button takes taps where it is
// drawn and not where it would be unturned, and a cell cut by a scroll view
// takes none on its hidden part.
TEST_F(DrawListFixture, TapsLandWhereNodesAreDrawn) {
    Node* turned = Btn("turned", engine.root(), {0, 300}, {300, 40});
    turned->SetLocalEulerAngles({0, 0, 90});
    Node* view = Box("view", engine.root(), {0, -200}, {200, 200});
    view->GetComponent<Image>()->SetRaycastTarget(false);
    view->AddComponent<ScrollView>();
    Btn("cell", view, {0, -100}, {200, 100});  // its lower half is below the view
    Btn("beneath", engine.root(), {0, -500}, {720, 400})->SetAsFirstSibling();
    Build();

    struct Case {
        Vec2 at;
        const char* drawnOn;  // the topmost drawn node covering the point, or ""
    } cases[] = {
        {{0, 420}, "turned"},     // along the turned bar
        {{140, 300}, ""},         // inside the bar as it would be unturned
        {{0, -270}, "cell"},      // the cell's visible half
        {{0, -330}, "beneath"},   // the cell's hidden half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        // Drawn: the last quad whose drawn rectangle and clip hold the point.
        std::string drawn;
        std::vector<const DrawCmd*> clips;
        for (const DrawCmd& d : list.cmds) {
            if (d.kind == K::ClipPush) clips.push_back(&d);
            else if (d.kind == K::ClipPop) clips.pop_back();
            else if (d.kind == K::Quad && clips.back()->rect.Contains(c.at) &&
                     d.rect.Contains(d.xf.Inverse().Apply(c.at)))
                drawn = Node::FromId(d.node)->name();
        }
        EXPECT_EQ(drawn, c.drawnOn);
        clicks.clear();
        engine.events().TapAt(c.at);
        EXPECT_EQ(clicks, drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{drawn});
    }
}

// Outside the canvas box only what is marked is drawn; taps are not cut there
// (a script may tap a button still sliding in).
TEST_F(DrawListFixture, BeyondTheBoxOnlyWhatIsMarked) {
    Node* plain = Btn("plain", engine.root(), {0, 0}, {1000, 100});
    Node* wide = Btn("wide", engine.root(), {0, 300}, {1000, 100});
    wide->AddComponent<BeyondBox>();
    Node* inside = Box("inside", wide, {0, 0}, {10, 10});
    Build();
    EXPECT_EQ(ClipAround(plain)->unbounded, false);
    EXPECT_EQ(ClipAround(wide)->unbounded, true);
    EXPECT_EQ(ClipAround(inside)->unbounded, true);
    EXPECT_TRUE(engine.events().TapAt({450, 300}));
    EXPECT_TRUE(engine.events().TapAt({450, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"wide", "plain"}));
    // A copy is drawn and reaches beyond the box as its original does.
    Node* twin = wide->Clone(engine.root());
    Build();
    ASSERT_NE(CmdOf(twin), nullptr);
    EXPECT_EQ(ClipAround(twin)->unbounded, true);
}

// A backdrop grows about its centre until the box covers the screen, on a
// phone taller than 9:16 and on a tablet wider than it; its children, the
// buttons and texts, stay as laid out, and a 9:16 screen changes nothing.
TEST_F(DrawListFixture, AScreenFillBackdropCoversTheSpareSpace) {
    Node* back = Box("back", engine.root(), {0, 0}, {720, 1280});
    back->AddComponent<ScreenFill>();
    Node* button = Box("button", back, {0, -500}, {300, 80});
    struct Case {
        int w, h;      // the screen's pixels
        float factor;  // how much the backdrop grows
    };
    // The box fills the width of a tall phone and the height of a tablet.
    for (const Case& c : {Case{390, 844, 844 / (390 / 720.0f) / 1280}, Case{820, 1180, 820 / (1180 / 1280.0f) / 720},
                          Case{720, 1280, 1}, Case{1080, 1920, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        DrawListBuilder::Options o;
        o.screen = CanvasViewport(c.w, c.h).Screen();
        DrawListBuilder::Build(*engine.root(), list, o);
        const DrawCmd* b = CmdOf(back);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->xf.a, c.factor, 1e-3);
        EXPECT_NEAR(b->xf.d, c.factor, 1e-3);
        EXPECT_EQ(ClipAround(back)->unbounded, true);
        const Rect covered = b->xf.Bounds(b->rect);
        EXPECT_LE(covered.left(), o.screen.left() + 0.01f);
        EXPECT_GE(covered.top(), o.screen.top() - 0.01f);
        EXPECT_NEAR(CmdOf(button)->xf.a, 1, 1e-6) << "what stands on the backdrop keeps its size";
        EXPECT_EQ(CmdOf(button)->xf.f, -500);
    }
}

// Counts the layouts through the questions they ask of the font.
struct CountingMetrics : GlyphMetrics {
    int lineHeights = 0;
    float Advance(char32_t, int size, bool) override { return static_cast<float>(size); }
    float LineHeight(int size, bool) override {
        ++lineHeights;
        return static_cast<float>(size);
    }
    float Ascent(int size, bool) override { return static_cast<float>(size) * 0.8f; }
};

// A label is laid out again only when its key or the pixel scale changes:
// colour, alpha and position cost nothing; a label not drawn in a frame is
// forgotten.
TEST_F(DrawListFixture, LabelsAreLaidOutAgainOnlyWhenTheirKeyChanges) {
    Node* n = Node::Create("label", engine.root());
    n->SetSize({300, 60});
    auto* t = n->AddComponent<Text>();
    t->SetText("<color=#FF0000>攻击</color> 12");
    Node* other = Node::Create("other", engine.root());
    other->SetSize({300, 60});
    other->AddComponent<Text>()->SetText("防御");

    LabelLayoutCache cache;
    CountingMetrics m;
    float scale = 1;
    auto frame = [&] {
        Build();
        for (const DrawCmd& c : list.cmds)
            if (c.kind == K::Label) cache.Get(c.label, c.key, scale, m);
        cache.EndFrame();
        return cache.layoutsMade();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        long layouts;  // made in all, after the frame
    } steps[] = {
        {"first frame", [] {}, 2},
        {"nothing changed", [] {}, 2},
        {"colour and alpha", [&] { t->SetColor(Color(0, 1, 0, 0.5f)); }, 2},
        {"moved and turned", [&] { n->SetLocalPosition({50, 50, 0}); n->SetLocalEulerAngles({0, 0, 10}); }, 2},
        {"text", [&] { t->SetText("<color=#FF0000>攻击</color> 13"); }, 3},
        {"box", [&] { n->SetSize({320, 60}); }, 4},
        {"size", [&] { t->SetFontSize(30); }, 5},
        {"alignment", [&] { t->SetAlignment(Text::HAlign::Left, Text::VAlign::Top); }, 6},
        {"pixel scale: both", [&] { scale = 2; }, 8},
        {"hidden a frame", [&] { n->SetActive(false); }, 8},
        {"shown again: laid out anew", [&] { n->SetActive(true); }, 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(frame(), s.layouts);
    }
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_GT(m.lineHeights, 0);
}

// A tap searches the scene from the top of the draw order down and skips
// subtrees that hold no graphic catching taps, which each node counts. After
// every kind of change to the tree the search must land where the full list of
// hit targets says, at every point, and every node's count must be right,
// hidden ones included (they are not searched until they are shown).
TEST(TapSearch, AgreesWithTheFullListAfterEveryChangeToTheTree) {
    Log::SetEcho(false);
    struct Scene {
        Engine engine;
        Node *back, *panel, *title, *turned, *big, *view, *content, *row1, *far, *farView, *hidden, *plain, *plain2;
        Node* Plain(const char* name, Node* parent, Vec2 pos) {
            Node* n = Node::Create(name, parent);
            n->SetLocalPosition({pos.x, pos.y, 0});
            return n;
        }
        Scene() {
            Node* root = engine.root();
            back = Box("back", root, {0, 0}, {720, 1280});
            back->AddComponent<ScreenFill>();
            panel = Plain("panel", root, {0, 300});
            panel->SetLocalScale({1.5f, 1.5f, 1});
            title = Plain("title", panel, {0, 120});
            title->AddComponent<Text>()->SetText("标题");
            turned = Box("turned", panel, {0, 40}, {300, 40});
            turned->SetLocalEulerAngles({0, 0, 30});
            big = Box("big", panel, {-100, -60}, {80, 80});
            big->SetLocalScale({2, 0.5f, 1});
            Box("zero", panel, {100, -60}, {80, 80})->SetLocalScale({0, 0, 1});
            view = Box("view", root, {0, -300}, {300, 200});
            view->GetComponent<Image>()->SetRaycastTarget(false);
            view->AddComponent<ScrollView>();
            content = Plain("content", view, {0, 0});
            Box("row0", content, {0, 60}, {300, 80});
            row1 = Box("row1", content, {0, -60}, {300, 80});
            Box("row2", content, {0, -180}, {300, 80});  // below the viewport
            far = Plain("far", root, {500, 0});
            far->AddComponent<BeyondBox>();
            farView = Box("farView", far, {0, 0}, {200, 200});
            farView->AddComponent<ScrollView>();
            Box("farRow", farView, {0, 80}, {200, 100});
            hidden = Plain("hidden", root, {0, -550});
            Box("hiddenBtn", hidden, {0, 0}, {400, 100});
            hidden->SetActive(false);
            plain = Plain("plain", root, {-200, 500});
            plain2 = Plain("plain2", plain, {0, 0});
        }
    };
    const auto lastGraphic = [](Node* n) {
        Graphic* g = nullptr;
        for (auto& c : n->components())
            if (c->Is(Component::kGraphic)) g = static_cast<Graphic*>(c.get());
        return g;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::string reaches;  // a node some point reaches after the change
    } cases[] = {
        {"as built", [](Scene&) {}, "farRow"},
        {"a button under a subtree that held none",
         [](Scene& s) { Box("new", s.plain2, {0, 0}, {120, 120})->AddComponent<Button>(); }, "new"},
        {"an image on a node that had none", [](Scene& s) { s.plain->AddComponent<Image>(); }, "plain"},
        {"the only target of a subtree stops catching taps",
         [&](Scene& s) { lastGraphic(s.far->Find("farView/farRow"))->SetRaycastTarget(false); }, "farView"},
        {"and a viewport's own image with it",
         [&](Scene& s) {
             lastGraphic(s.far->Find("farView/farRow"))->SetRaycastTarget(false);
             lastGraphic(s.farView)->SetRaycastTarget(false);
         }, "back"},
        {"a label starts catching taps", [&](Scene& s) { lastGraphic(s.title)->SetRaycastTarget(true); }, "title"},
        {"a layout's flag read after the image is on its node",
         [&](Scene& s) { lastGraphic(s.row1)->Load(nlohmann::json{{"raycast", false}}); }, "row0"},
        {"a subtree hidden", [](Scene& s) { s.panel->SetActive(false); }, "back"},
        {"a hidden subtree shown", [](Scene& s) { s.hidden->SetActive(true); }, "hiddenBtn"},
        {"flipped while hidden, then shown",
         [&](Scene& s) {
             lastGraphic(s.hidden->Find("hiddenBtn"))->SetRaycastTarget(false);
             s.hidden->SetActive(true);
         }, "back"},
        {"added while hidden, then shown",
         [](Scene& s) {
             Box("late", s.hidden, {0, 200}, {100, 100});
             s.hidden->SetActive(true);
         }, "late"},
        {"moved under a subtree that held none", [](Scene& s) { s.turned->SetParent(s.plain2); }, "turned"},
        {"moved into a scroll view", [](Scene& s) { s.big->SetParent(s.content, false); }, "big"},
        {"moved out of a hidden subtree",
         [](Scene& s) { s.hidden->Find("hiddenBtn")->SetParent(s.plain2, false); }, "hiddenBtn"},
        {"destroyed", [](Scene& s) { Node::Destroy(s.row1); }, "row0"},
        {"a whole subtree destroyed", [](Scene& s) { Node::Destroy(s.view); }, "turned"},
        {"cloned",
         [](Scene& s) {
             Node* copy = s.panel->Clone(s.plain);
             copy->SetLocalPosition({0, -700, 0});
             copy->Find("big")->SetName("bigCopy");
         },
         "bigCopy"},
        {"a detached tree added",
         [](Scene& s) {
             auto tree = std::make_unique<Node>("tree");
             Node* leaf = Node::Create("leaf", Node::Create("branch", tree.get()));
             leaf->SetSize({150, 150});
             auto img = std::make_unique<Image>();
             img->SetRaycastTarget(false);
             img->SetRaycastTarget(true);
             leaf->AttachComponent(std::move(img));
             s.plain2->AddChild(std::move(tree));
         }, "leaf"},
        {"reordered: the backdrop on top", [](Scene& s) { s.back->SetAsLastSibling(); }, "back"},
        {"moved, turned and scaled between taps",
         [](Scene& s) {
             s.panel->SetLocalPosition({40, 200, 0});
             s.panel->SetLocalEulerAngles({0, 0, -20});
             s.content->SetLocalPosition({0, 90, 0});
             s.big->SetLocalScale({0, 1, 1});
             s.far->SetLocalPosition({200, 0, 0});
         }, "farRow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.change(s);
        s.engine.root()->Visit([](const Node& n) {
            int own = 0;
            for (auto& comp : n.components())
                own += comp->Is(Component::kGraphic) && static_cast<const Graphic&>(*comp).raycastTarget();
            int below = 0;
            for (int i = 0; i < n.childCount(); ++i) below += n.child(i)->tapTargets();
            EXPECT_EQ(n.tapTargets(), own + below) << n.Path();
            return true;
        });
        DrawList full;
        DrawListBuilder::Options withTargets;
        withTargets.targets = true;
        DrawListBuilder::Build(*s.engine.root(), full, withTargets);
        const auto name = [](NodeId id) {
            const Node* n = Node::FromId(id);
            return n ? n->name() : std::string("nothing");
        };
        int wrong = 0;
        std::set<std::string> reached;
        for (float x = -800; x <= 800; x += 10)
            for (float y = -700; y <= 700; y += 10) {
                const Vec2 at{x, y};
                const std::string want = name(full.HitTest(at)),
                                  got = name(DrawListBuilder::TargetAt(*s.engine.root(), at, {}));
                if (got != want && wrong++ < 3) ADD_FAILURE() << x << "," << y << ": " << got << ", not " << want;
                reached.insert(want);
            }
        EXPECT_EQ(wrong, 0);
        // The points cover the node the change is about: the search is not
        // agreeing with the list on empty space only.
        EXPECT_TRUE(reached.count(c.reaches)) << c.reaches;
    }
    Log::SetEcho(true);
}

}  // namespace
