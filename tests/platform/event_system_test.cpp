/*
 * Checks which node receives a tap, and when a touch becomes a drag or is refused. Taps come in
 * two ways: TapAt, TapNode and TapPath act at once and return whether something took the tap,
 * while finger and wheel events are pushed into the engine and handled by a following Step.
 * Buttons made by the fixture append their node name to a shared list, so the tests read the
 * outcome from that list, from the selected node and from the scroll offset. The derived fixtures
 * add a scrolling list, or a clock that makes targets wait until they have settled.
 */
#include "platform/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/vertical_layout.h"

using namespace vl;

namespace {

struct EventFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> clicks;

    // The echo switch is static and outlives the test, so TearDown has to turn it back on for
    // whatever runs next in the process.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    // The position is the centre, relative to the parent: size 100 at x 40 covers -10 to 90. The
    // Image is what a tap can hit; a node without a graphic is reached only through its children.
    Node* Box(const char* name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = Node::Create(name, parent);
        n->SetLocalPosition({pos.x, pos.y, 0});
        n->SetSize(size);
        n->AddComponent<Image>();
        return n;
    }
    Button* Btn(const char* name, Node* parent, Vec2 pos, Vec2 size = {100, 100}) {
        Node* n = Box(name, parent, pos, size);
        auto* b = n->AddComponent<Button>();
        // The name is read when the click runs, so buttons that share a name cannot be told apart
        // in the list.
        b->AddListener([this, n] { clicks.push_back(n->name()); });
        return b;
    }
    EventSystem& events() { return engine.events(); }
    // These three only push the event; a test must call Step before it looks at the result. The
    // last value is the scroll amount that wheel events carry, so a finger passes 0.
    void Press(Vec2 p) { engine.PushInput({InputEvent::Kind::Down, p, 0}); }
    void MoveTo(Vec2 p) { engine.PushInput({InputEvent::Kind::Move, p, 0}); }
    void Release(Vec2 p) { engine.PushInput({InputEvent::Kind::Up, p, 0}); }
};

TEST_F(EventFixture, TopmostTargetInDrawOrderTakesTheTap) {
    Btn("under", engine.root(), {0, 0});
    // `under` spans x -50 to 50 and this one -10 to 90, so a tap at 30 is over both and one at -40
    // only over the first.
    Node* over = Btn("over", engine.root(), {40, 0})->node();
    EXPECT_TRUE(events().TapAt({30, 0}));   // both cover it: the later sibling is drawn on top
    EXPECT_TRUE(events().TapAt({-40, 0}));  // only the first
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
    over->SetAsFirstSibling();
    events().TapAt({30, 0});
    EXPECT_EQ(clicks.back(), "under");
    EXPECT_FALSE(events().TapAt({300, 300}));  // nothing there
}

TEST_F(EventFixture, ChildInsideButtonReachesTheButtonAndLabelsDoNotBlock) {
    Button* b = Btn("btn", engine.root(), {0, 0}, {200, 80});
    // The icon has a graphic but no tap handler, so a tap that hits it climbs to the button above
    // it in the tree.
    Box("Icon", b->node(), {-50, 0}, {40, 40});
    Node* label = Node::Create("Label", engine.root());
    label->SetSize({300, 300});
    label->AddComponent<Text>()->SetText("over the button, but not a raycast target");
    EXPECT_TRUE(events().TapAt({-50, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn"}));
    EXPECT_EQ(events().lastTapTarget(), b->node());
}

TEST_F(EventFixture, MaskBlocksWhatIsUnderIt) {
    Button* b = Btn("btn", engine.root(), {0, 0});
    Node* mask = Box("BlackMask", engine.root(), {0, 0}, {720, 1280});
    // TapNode goes through the same hit test as a finger and does not call the button directly, so
    // whatever covers the node makes it fail.
    EXPECT_FALSE(events().TapNode(b->node()));
    EXPECT_TRUE(clicks.empty());
    // HitTest names the topmost graphic even when nothing on it handles taps.
    EXPECT_EQ(events().HitTest({0, 0}), mask);
    mask->SetActive(false);
    EXPECT_TRUE(events().TapNode(b->node()));
    mask->SetActive(true);
    mask->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(events().TapNode(b->node()));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventFixture, InactiveAndNonInteractableTargets) {
    Btn("under", engine.root(), {0, 0});
    Button* top = Btn("top", engine.root(), {0, 0});
    Node* holder = Node::Create("Holder", engine.root());
    Button* hidden = Btn("hidden", holder, {0, 0});
    // `hidden` stays active itself; its inactive parent is enough to make the tap fail.
    holder->SetActive(false);

    // A non-interactable button swallows the tap: nothing under it acts.
    top->SetInteractable(false);
    EXPECT_FALSE(events().TapAt({0, 0}));
    // The target is recorded even though the tap was refused, while the selection stays empty.
    EXPECT_EQ(events().lastTapTarget(), top->node());
    EXPECT_EQ(events().selected(), nullptr);
    EXPECT_FALSE(events().TapNode(hidden->node()));
    EXPECT_TRUE(clicks.empty());

    top->node()->SetActive(false);
    EXPECT_TRUE(events().TapAt({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(EventFixture, AButtonScaledToNothingTakesNoTapEvenAtItsCentre) {
    Btn("under", engine.root(), {0, 0});
    Button* gone = Btn("gone", engine.root(), {0, 0});
    // A rectangle of no size can still contain its own centre point, so this case needs its own
    // check. `gone` is the later sibling and would win over `under` if it were hit.
    gone->node()->SetLocalScale({0, 0, 0});
    EXPECT_TRUE(events().TapAt({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
    gone->node()->SetLocalScale({1, 1, 1});
    events().TapAt({0, 0});
    EXPECT_EQ(clicks.back(), "gone");
}

TEST_F(EventFixture, SelectedObjectIsSetBeforeTheClickRuns) {
    Button* a = Btn("a", engine.root(), {-200, 0});
    Button* b = Btn("b", engine.root(), {200, 0});
    // Filled in from inside the click, because a look after the tap could not tell a selection
    // made before the listener from one made after it.
    Node* seen = nullptr;
    b->AddListener([&] { seen = events().selected(); });
    events().TapNode(a->node());
    EXPECT_EQ(events().selected(), a->node());
    events().TapNode(b->node());
    EXPECT_EQ(seen, b->node());
    EXPECT_EQ(events().selected(), b->node());
    Node::Destroy(b->node());
    EXPECT_EQ(events().selected(), nullptr);  // weak: a destroyed button is not selected
}

TEST_F(EventFixture, HandlerOnAnAncestorGetsTapsOnItsChildren) {
    struct Cell : ComponentOf<Cell>, TapHandler {
        // Points at the test's own counter and must be set before the first tap, as OnTap writes
        // through it unchecked.
        int* taps = nullptr;
        void OnTap() override { ++*taps; }
    };
    int taps = 0;
    Node* cell = Node::Create("Cell", engine.root());  // no graphic of its own
    cell->AddComponent<Cell>()->taps = &taps;
    Box("Bg", cell, {0, 0}, {300, 100});
    EXPECT_TRUE(events().TapAt({100, 0}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(events().selected(), nullptr);  // a cell is not a selectable button
}

// A viewport of 200x200 at the origin with ten rows of 100 stacked in its content.
struct ListFixture : EventFixture {
    ScrollView* view = nullptr;
    void SetUp() override {
        EventFixture::SetUp();
        Node* vp = Box("View", engine.root(), {0, 0}, {200, 200});
        view = vp->AddComponent<ScrollView>();
        Node* content = Node::Create("Content", vp);
        content->SetSize({200, 0});
        content->AddComponent<VerticalLayout>();
        for (int i = 0; i < 10; ++i)
            Btn(("row" + std::to_string(i)).c_str(), content, {0, 0}, {200, 100});
        // All rows are created at the same place; this step lets the layout stack them before a
        // test taps or scrolls.
        engine.Step(0.016f);
    }
    Node* Row(int i) { return view->content()->child(i); }
};

TEST_F(ListFixture, RowsOutsideTheViewportAreNotTappable) {
    // Rows 0 and 1 fill the viewport; row 2 hangs below it, clipped.
    EXPECT_TRUE(events().TapNode(Row(1)));
    // At offset 0 the viewport shows y 100 to -100, and row 2 spans -100 to -200.
    EXPECT_FALSE(events().TapNode(Row(2)));
    EXPECT_EQ(clicks, (std::vector<std::string>{"row1"}));
    std::string why;
    EXPECT_FALSE(events().TapPath("View/Content/row5", &why));
    EXPECT_NE(why.find("nothing takes taps"), std::string::npos) << why;

    // The content moves up by the offset, so row 5, which spanned -400 to -500, now spans 100 to
    // 0, and row 1 has left through the top.
    view->SetOffset({0, 500});  // rows 5 and 6 now show
    EXPECT_TRUE(events().TapNode(Row(5)));
    EXPECT_FALSE(events().TapNode(Row(1)));
    EXPECT_EQ(clicks.back(), "row5");
}

TEST_F(ListFixture, DragScrollsAndIsNotATap) {
    Press({0, 50});  // on row 0
    MoveTo({0, 55});
    engine.Step(0.016f);
    EXPECT_FALSE(events().dragging());  // within the threshold
    MoveTo({0, 110});
    MoveTo({0, 200});
    engine.Step(0.016f);
    EXPECT_TRUE(events().dragging());
    // The distance counts from the press and not from where the drag was recognised: 200 - 50 =
    // 150, so the units spent inside the threshold are not lost.
    EXPECT_FLOAT_EQ(view->offset().y, 150);  // the content followed the finger up from the press
    Release({0, 200});
    engine.Step(0.016f);
    EXPECT_TRUE(clicks.empty());

    // A short wobble is still a tap, on what was pressed.
    Press({0, 100});
    // Moves 5 across and 8 up, about 9.4 in all, which is still inside the drag threshold.
    MoveTo({5, 108});
    Release({5, 108});
    engine.Step(0.016f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"row1"}));  // offset 150: row 1 spans y 150..50
    EXPECT_FLOAT_EQ(view->offset().y, 150);
}

TEST_F(ListFixture, DragAndWheelStayInsideTheContent) {
    Press({0, 0});
    MoveTo({0, -300});  // pull down past the top
    engine.Step(0.016f);
    // The finger alone would give an offset of -300; it is held at 0.
    EXPECT_FLOAT_EQ(view->offset().y, 0);
    // Ends the drag first, so that the offsets below come from the wheel alone.
    engine.PushInput({InputEvent::Kind::Up, {0, -300}, 0});
    engine.PushInput({InputEvent::Kind::Wheel, {0, 0}, 250});
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(view->offset().y, 250);
    engine.PushInput({InputEvent::Kind::Wheel, {0, 0}, 5000});
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(view->offset().y, 800);  // ten rows of 100 in a viewport of 200
    // If this event reached the view, the offset would drop from 800 to 0, so an unchanged 800
    // shows it was ignored.
    engine.PushInput({InputEvent::Kind::Wheel, {500, 500}, -5000});  // not over the view
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(view->offset().y, 800);
}

TEST_F(EventFixture, TapPathExplainsWhyItFailed) {
    Node* canvas = Node::Create("Canvas", engine.root());
    Node* normal = Node::Create("UINormal", canvas);
    Node* panel = Node::Create("StartPanel", normal);
    Button* start = Btn("startGameBtn", panel, {0, 0});
    std::string why;

    // Succeeds once while everything is active, so each later failure comes from the change made
    // just before it and not from a wrong path. The count of one click must then hold to the end.
    EXPECT_TRUE(events().TapPath("Canvas/UINormal/StartPanel/startGameBtn", &why));
    EXPECT_EQ(clicks.size(), 1u);

    struct Case {
        const char* path;
        const char* reason;
    };
    // With the panel inactive a wrong name is still reported as missing, and a good path names the
    // inactive ancestor, or the node itself when it is the one switched off.
    panel->SetActive(false);
    for (Case c : {Case{"Canvas/UINormal/StartPanel/nope",
                        "no node \"nope\" under \"Canvas/UINormal/StartPanel\""},
                   Case{"Canvs/UINormal", "no node \"Canvs\" under the scene root"},
                   Case{"Canvas/UINormal/StartPanel/startGameBtn",
                        "\"Canvas/UINormal/StartPanel\" is inactive"},
                   Case{"Canvas/UINormal/StartPanel", "the node is inactive"}}) {
        EXPECT_FALSE(events().TapPath(c.path, &why)) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << " -> " << why;
    }
    // Shown again first, otherwise the inactive panel would be the reason given and not the
    // button.
    panel->SetActive(true);
    start->SetInteractable(false);
    EXPECT_FALSE(events().TapPath("Canvas/UINormal/StartPanel/startGameBtn", &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventFixture, ToggleTapsGoThroughTheEventSystem) {
    Node* t = Box("Tab", engine.root(), {0, 0}, {100, 100});
    auto* toggle = t->AddComponent<Toggle>();
    EXPECT_TRUE(events().TapNode(t));
    EXPECT_TRUE(toggle->isOn());
    // A toggle becomes the selected node as a button does, unlike the plain tap handler on a cell.
    EXPECT_EQ(events().selected(), t);
}

}  // namespace

// A finger's taps with settling on, counted on the engine's real clock.
struct SettlingFixture : EventFixture {
    void SetUp() override {
        EventFixture::SetUp();
        // Unscaled time is also what the last test stamps its events with; press times and
        // settling times must come from one clock to be compared.
        events().EnableSettling([this] { return engine.time().unscaledTime(); });
    }
    // Press and release are handled in the same step, so each tap moves the clock on by 0.016 s.
    void TapWithFinger(Vec2 p) {
        Press(p);
        Release(p);
        engine.Step(0.016f);
    }
};

TEST_F(SettlingFixture, ATargetActsOnlyOnceItHasStoodStillForAMoment) {
    struct Case {
        const char* what;
        float moveUntil;  // seconds the button keeps moving after it appears
        float tapAt;      // seconds after it appears
        bool acts;
    };
    // The wait runs from the last movement, not from the first appearance. A button that slides
    // until 0.4 has rested about 0.1 s at the tap and is refused; one that stops at 0.1 has rested
    // about 0.4 s and acts.
    const Case cases[] = {
        {"just appeared", 0, 0.1f, false},
        {"shown for a while", 0, 0.5f, true},
        {"still sliding in", 1.0f, 0.5f, false},
        {"came to rest only just", 0.4f, 0.5f, false},
        {"at rest long enough", 0.1f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Node* b = Btn("b", engine.root(), {0, 0})->node();
        float t = 0;
        for (; t < c.tapAt; t += 0.05f) {
            if (t < c.moveUntil) b->SetLocalPosition({t * 10, 0, 0});  // slides a little each frame
            engine.Step(0.05f);
        }
        // Taps where the button has slid to, so a missing click is due to settling and not to a
        // miss.
        TapWithFinger(b->WorldRect().center);
        EXPECT_EQ(clicks.size(), c.acts ? 1u : 0u);
        // A script's tap never waits.
        EXPECT_TRUE(events().TapNode(b));
        // Removed before the next case, which needs a button that has only just appeared.
        Node::Destroy(b);
        engine.Step(0.016f);
    }
}

TEST_F(SettlingFixture, TheSecondTapOfADoubleTapMissesWhatTheFirstBroughtUnderTheFinger) {
    Node* next = Btn("next", engine.root(), {0, 0})->node();
    Node* under = Btn("under", engine.root(), {0, 0})->node();
    under->SetAsFirstSibling();  // covered by `next`
    next->GetComponent<Button>()->AddListener([next] { next->SetActive(false); });
    // `under` stands still for this whole second too, but being covered does not count towards its
    // wait.
    engine.RunFor(1);

    TapWithFinger({0, 0});
    engine.RunFor(0.06f);
    TapWithFinger({0, 0});  // `under` has been bare for 60 ms
    EXPECT_EQ(clicks, (std::vector<std::string>{"next"}));
    // About 36 units from the first tap, so a small shift of the finger does not get round the
    // wait.
    TapWithFinger({30, 20});  // the same spot for a fingertip
    EXPECT_EQ(clicks.size(), 1u);

    // `under` has now been bare for about 0.44 s, which is enough.
    engine.RunFor(0.35f);
    TapWithFinger({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"next", "under"}));
}

TEST_F(SettlingFixture, ATargetThatPulsesInPlaceTakesQuickRepeatedTaps) {
    Node* plus = Btn("plus", engine.root(), {0, 0})->node();
    engine.RunFor(1);
    for (int i = 0; i < 3; ++i) {
        // Scaling about the centre changes the size but leaves the centre in place. If that
        // counted as moving, the next tap, about 0.1 s later, would be refused.
        plus->SetLocalScale({1.1f, 1.1f, 1});  // the click pulse scales it about its centre
        TapWithFinger({0, 0});
        plus->SetLocalScale({1, 1, 1});
        engine.RunFor(0.1f);
    }
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(SettlingFixture, APressCountsWhenItHappenedNotWhenASlowFrameGetsToIt) {
    Node* next = Btn("next", engine.root(), {0, 0})->node();
    Node* under = Btn("under", engine.root(), {0, 0})->node();
    under->SetAsFirstSibling();
    next->GetComponent<Button>()->AddListener([next] { next->SetActive(false); });
    engine.RunFor(1);
    TapWithFinger({0, 0});
    // The finger came down again 50 ms after the first tap, but the frame
    // that handles it runs half a second later.
    const double pressed = engine.time().unscaledTime() + 0.05;
    engine.RunFor(0.5f);
    // The fourth value is the moment of the press. By the time of the Step `under` has been bare
    // for over half a second and would act, but at the stamped moment it had been bare for only
    // about 0.05 s, so the tap is refused.
    engine.PushInput({InputEvent::Kind::Down, {0, 0}, 0, pressed});
    engine.PushInput({InputEvent::Kind::Up, {0, 0}, 0, pressed + 0.05});
    engine.Step(0.016f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"next"}));
}
