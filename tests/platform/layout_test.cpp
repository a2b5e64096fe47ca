/*
 * Builds small node trees, runs layout passes over them and checks the sizes and positions that
 * come out. Most of the numbers rest on two rules: a layout deeper in the tree is sized before the
 * one that stacks it, and inactive nodes take no room. The later tests run several passes on one
 * Layout object with changes to the tree in between, since it keeps its list of layouts from pass
 * to pass. The last test compares such a kept list with one built from nothing, over a table of
 * scene changes.
 */
#include "platform/layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/scroll_view.h"
#include "platform/vertical_layout.h"

using namespace vl;

namespace {

// The engine or the parent owns the node; the returned pointer is only for reaching it. All of
// these share the name "c", so tests hold the pointer or use the child index.
Node* Child(Node* parent, Vec2 size) {
    Node* n = Node::Create("c", parent);
    n->SetSize(size);
    return n;
}

TEST(VerticalLayout, StacksActiveChildrenFromTheTopAndFitsKeepingTheTop) {
    Engine engine;
    Node* list = Node::Create("List", engine.root());
    list->SetLocalPosition({0, 100, 0});
    // Positions are at the node's centre: 100 plus half of 40 puts the top at 120, which must hold
    // when the height changes.
    list->SetSize({300, 40});  // top edge at 120
    auto* v = list->AddComponent<VerticalLayout>();
    v->spacing = 10;
    v->paddingTop = 5;
    v->paddingBottom = 7;
    Node* a = Child(list, {200, 50});
    // Its 999 would stand out in any sum that counted it by mistake.
    Node* hidden = Child(list, {200, 999});
    hidden->SetActive(false);
    Node* b = Child(list, {100, 30});
    // A stacked child takes its height times its own y scale, 30 * 2 = 60, both in the fitted
    // height and in the placing.
    b->SetLocalScale({1, 2, 1});  // counts 60 tall
    b->SetLocalPosition({77, 0, 0});
    engine.Step(0.016f);

    // Top padding, a, one gap, b, bottom padding: 132. The hidden child adds neither its height
    // nor a second gap.
    EXPECT_FLOAT_EQ(list->size().y, 5 + 50 + 10 + 60 + 7);
    EXPECT_FLOAT_EQ(list->WorldRect().top(), 120);
    EXPECT_FLOAT_EQ(a->WorldRect().top(), 120 - 5);
    EXPECT_FLOAT_EQ(b->WorldRect().top(), 120 - 5 - 50 - 10);
    EXPECT_FLOAT_EQ(b->localPosition().x, 0);  // centred
    hidden->SetActive(true);
    engine.Step(0.016f);
    // Switched on, the middle child brings its 999 and one more gap of 10, and the top edge still
    // stays at 120.
    EXPECT_FLOAT_EQ(list->size().y, 5 + 50 + 10 + 999 + 10 + 60 + 7);
    EXPECT_FLOAT_EQ(list->WorldRect().top(), 120);
}

TEST(VerticalLayout, WithoutFitKeepsItsSizeAndEmptyHasOnlyPadding) {
    Engine engine;
    Node* list = Node::Create("List", engine.root());
    list->SetSize({300, 400});
    auto* v = list->AddComponent<VerticalLayout>();
    v->fitContent = false;
    Node* a = Child(list, {100, 100});
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(list->size().y, 400);
    // The top of a 400 tall list is 200 above its centre, and a child 100 tall hangs from it, so
    // its centre is at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(a->localPosition().y, 150);
    v->fitContent = true;
    v->paddingTop = 3;
    a->SetActive(false);
    engine.Step(0.016f);
    // With no active child the fitted height is the padding alone, so the list shrinks from 400 to
    // 3.
    EXPECT_FLOAT_EQ(list->size().y, 3);
}

TEST(GridLayout, RowsLeftToRightTopDownCentredAndResized) {
    Engine engine;
    Node* grid = Node::Create("Grid", engine.root());
    grid->SetSize({600, 0});
    auto* g = grid->AddComponent<GridLayout>();
    g->columns = 3;
    g->cellSize = {100, 80};
    g->spacing = {20, 10};
    g->keepTop = false;
    std::vector<Node*> cells;
    // Made 1 by 1 so that the size the grid gives them can be told from their own.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, {1, 1}));
    engine.Step(0.016f);

    // Five cells in three columns need two rows: 80 + 10 + 80 = 170.
    EXPECT_FLOAT_EQ(grid->size().y, 80 * 2 + 10);
    EXPECT_EQ(cells[4]->size(), Vec2(100, 80));
    struct Want {
        int i;
        float x, y;
    };
    // Row width 3*100 + 2*20 = 340, from -170; the top at 85.
    for (Want w : {Want{0, -120, 45}, Want{1, 0, 45}, Want{2, 120, 45}, Want{3, -120, -45},
                   Want{4, 0, -45}}) {
        // The first centre is half a cell in from the left edge, -170 + 50 = -120, and half a cell
        // down from the top, 85 - 40 = 45. The next column is 120 further right and the next row
        // 90 lower. The short second row starts at the same -120 as the full one; it is not
        // centred by itself.
        EXPECT_FLOAT_EQ(cells[static_cast<size_t>(w.i)]->localPosition().x, w.x) << w.i;
        EXPECT_FLOAT_EQ(cells[static_cast<size_t>(w.i)]->localPosition().y, w.y) << w.i;
    }
}

TEST(Layout, NestedContentIsSizedBeforeItsParentStacksIt) {
    Engine engine;
    Node* outer = Node::Create("Outer", engine.root());
    outer->AddComponent<VerticalLayout>();
    Node* first = Child(outer, {100, 20});
    // Starts with no height, so a parent that stacked before this list was sized would leave no
    // room for it.
    Node* inner = Child(outer, {100, 0});
    inner->AddComponent<VerticalLayout>();
    Child(inner, {100, 30});
    Child(inner, {100, 30});
    Node* last = Child(outer, {100, 20});
    engine.ApplyLayouts();  // one pass settles it
    EXPECT_FLOAT_EQ(inner->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 100);
    // The 20 of the first child and the 60 of the inner list lie between the two tops. With the
    // inner list still at 0 the distance would be 20.
    EXPECT_FLOAT_EQ(last->WorldRect().top(), first->WorldRect().top() - 80);
}

// A hidden subtree laid out on purpose (a layout measured before it is
// shown) gets its layouts applied; a hidden node inside it still does not.
TEST(Layout, AHiddenRootPassedInIsLaidOutButNotWhatIsHiddenBelowIt) {
    Engine engine;
    Node* holder = Node::Create("Holder", engine.root());
    holder->SetActive(false);
    Node* grid = Node::Create("Grid", holder);
    grid->SetSize({600, 0});
    auto* g = grid->AddComponent<GridLayout>();
    g->cellSize = {200, 88};
    Node* cell = Child(grid, {200, 72});
    Node* off = Node::Create("Off", holder);
    off->SetActive(false);
    // Its child is 30 tall, so a fit would change the 5; the height tells whether the layout ran.
    off->SetSize({100, 5});
    off->AddComponent<VerticalLayout>();
    Child(off, {100, 30});
    // Holder is inactive itself, and being the root of the pass is what lets its subtree be laid
    // out. The structure version goes along with the root on each direct call.
    engine.layout().ApplyAll(*holder, engine.nodes().structureVersion());
    EXPECT_EQ(cell->size(), Vec2(200, 88));
    EXPECT_FLOAT_EQ(off->size().y, 5);
}

// The pass keeps its list of layouts in tree order; a layout moved or
// switched off after a pass must be handled as a fresh walk would.
TEST(Layout, FollowsLayoutsMovedOrSwitchedOffBetweenPasses) {
    Engine engine;
    Node* outer = Node::Create("Outer", engine.root());
    outer->AddComponent<VerticalLayout>();
    Child(outer, {100, 20});
    Node* later = Node::Create("Later", engine.root());  // after Outer: laid out after it
    later->SetSize({100, 0});
    later->AddComponent<VerticalLayout>();
    Child(later, {100, 30});
    engine.ApplyLayouts();
    EXPECT_FLOAT_EQ(outer->size().y, 20);

    // Under Outer now: it must be sized before Outer stacks it, in one pass.
    later->SetParent(outer, false);
    // Makes the order visible: the list was 30 tall after the last pass and must now be 60. If
    // Outer stacked first it would use the old 30 and come to 50 instead of 80.
    Child(later, {100, 30});
    engine.ApplyLayouts();
    EXPECT_FLOAT_EQ(later->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 80);

    // Off: neither it nor anything under it is laid out; the parent stacks
    // only what is on.
    later->SetActive(false);
    Child(later, {100, 30});
    engine.ApplyLayouts();
    // Still 60 though a third child was added: 90 here would mean the switched-off list had been
    // laid out.
    EXPECT_FLOAT_EQ(later->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 20);
    later->SetActive(true);
    engine.ApplyLayouts();
    // Back on, the list catches up with the child added while it was off, 3 * 30 = 90, and Outer
    // becomes 20 + 90 = 110 in the same pass.
    EXPECT_FLOAT_EQ(later->size().y, 90);
    EXPECT_FLOAT_EQ(outer->size().y, 110);
}

// The pass keeps its list and order between steps; after any change to the
// scene one pass must place everything exactly as a pass that lists the
// layouts afresh. Every case runs with the whole scene as the pass's root and
// with a subtree of it, which a list outside it can move into or out of.
struct Scene {
    Engine engine;
    Node* holder = nullptr;
    Node* outer = nullptr;
    Node* a = nullptr;
    Node* inner = nullptr;
    Node* both = nullptr;
    Node* content = nullptr;
    Node* loose = nullptr;

    // Holder is the root of the subtree runs. Everything but `loose` starts under it, so moving
    // `loose` in or `inner` out crosses the edge of what the pass covers.
    Scene() {
        holder = Node::Create("Holder", engine.root());
        outer = Node::Create("Outer", holder);
        outer->AddComponent<VerticalLayout>()->spacing = 4;
        a = Child(outer, {100, 20});
        inner = Child(outer, {100, 0});
        inner->AddComponent<VerticalLayout>()->paddingTop = 3;
        Child(inner, {100, 30});
        Child(inner, {100, 30});
        // Two layouts on one node: the grid sizes the cells, the list after
        // it places them.
        both = Child(outer, {200, 0});
        auto* g = both->AddComponent<GridLayout>();
        g->cellSize = {80, 40};
        g->columns = 2;
        both->AddComponent<VerticalLayout>()->spacing = 2;
        // The grid makes each cell 40 tall, and the list then stacks all three in one column: 3 *
        // 40 + 2 * 2 = 124. Run the other way round, the list would have stacked cells that were
        // still 10 tall.
        for (int i = 0; i < 3; ++i) Child(both, {10, 10});
        Node* view = Child(holder, {100, 50});
        content = Node::Create("Content", view);
        content->AddComponent<VerticalLayout>();
        Child(content, {100, 30});
        Child(content, {100, 30});
        // Asks for far more than there is to scroll: two rows of 30 in a view 50 tall. Where the
        // content ends up is part of what is compared.
        view->AddComponent<ScrollView>()->SetOffset({0, 1000});
        loose = Child(engine.root(), {100, 0});
        loose->AddComponent<VerticalLayout>();
        Child(loose, {100, 25});
        Child(loose, {100, 25});
    }
};

// Compares two trees child by child in sibling order. A differing child count ends the comparison
// of that node only, before any child is fetched by index; its siblings are still compared.
// `where` grows by one index per level, so a failure names the path to the node.
void ExpectSamePlaces(const Node& got, const Node& want, const std::string& where) {
    ASSERT_EQ(got.childCount(), want.childCount()) << where;
    EXPECT_EQ(got.localPosition(), want.localPosition()) << where;
    EXPECT_EQ(got.size(), want.size()) << where;
    for (int i = 0; i < got.childCount(); ++i)
        ExpectSamePlaces(*got.child(i), *want.child(i), where + "/" + std::to_string(i));
}

TEST(Layout, AfterAnyChangeOnePassPlacesAsAFreshListWould) {
    struct Case {
        const char* name;
        // Runs once on each of two separate scenes, so it has to find its nodes through the Scene
        // it is given and must not keep any between calls.
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"a list moved under a deeper list and grown",
         [](Scene& s) {
             s.loose->SetParent(s.inner, false);
             Child(s.loose, {100, 8});
         }},
        {"a list moved into a scroll view's content and grown",
         [](Scene& s) {
             s.loose->SetParent(s.content, false);
             Child(s.loose, {100, 8});
         }},
        {"a list moved up beside its old parent and grown",
         [](Scene& s) {
             s.inner->SetParent(s.holder, false);
             Child(s.inner, {100, 8});
         }},
        {"a list moved out of the subtree", [](Scene& s) { s.inner->SetParent(s.engine.root(), false); }},
        {"a node with two layouts moved deeper and grown",
         [](Scene& s) {
             s.both->SetParent(s.inner, false);
             Child(s.both, {10, 10});
         }},
        {"lists reordered among their siblings",
         [](Scene& s) {
             s.inner->SetAsFirstSibling();
             s.content->parent()->SetAsFirstSibling();
         }},
        {"plain nodes made, moved and destroyed",
         [](Scene& s) {
             Child(s.inner, {100, 7});
             Node::Destroy(s.a);
             // Touches two layouts at once: the scroll view's content loses a row and Outer gains
             // one.
             s.content->child(0)->SetParent(s.outer, false);
         }},
        {"a layout added to a node already shown",
         [](Scene& s) {
             Child(s.a, {100, 11});
             Child(s.a, {100, 12});
             s.a->AddComponent<VerticalLayout>();
         }},
        {"a list destroyed", [](Scene& s) { Node::Destroy(s.inner); }},
        {"a list switched off while another moves in",
         [](Scene& s) {
             s.inner->SetActive(false);
             s.loose->SetParent(s.outer, false);
         }},
        {"a built tree of lists joins under a list",
         [](Scene& s) {
             // Built detached, with its layouts already on it, and then joined in one call, so
             // several nested layouts enter the scene at the same moment.
             auto tree = std::make_unique<Node>("Built");
             tree->AddComponent<VerticalLayout>();
             Node* row = Node::Create("Row", tree.get());
             row->AddComponent<VerticalLayout>()->paddingBottom = 5;
             Node::Create("Cell", row)->SetSize({100, 9});
             s.inner->AddChild(std::move(tree));
         }},
    };
    for (const Case& c : cases) {
        for (bool wholeScene : {true, false}) {
            const std::string name = std::string(c.name) + (wholeScene ? "" : ", subtree");
            // Both scenes get the same first pass and the same change, so they enter the second
            // pass with equal sizes and positions. The one difference is the Layout object that
            // runs it.
            Scene cached, fresh;
            auto rootOf = [&](Scene& s) -> Node& { return wholeScene ? *s.engine.root() : *s.holder; };
            for (Scene* s : {&cached, &fresh}) {
                s->engine.layout().ApplyAll(rootOf(*s), s->engine.nodes().structureVersion());
                c.change(*s);
            }
            // The same Layout as in the first pass, with whatever list it kept from before the
            // change.
            cached.engine.layout().ApplyAll(rootOf(cached), cached.engine.nodes().structureVersion());
            // Knows no layouts until they are tracked below, so nothing in it can date from before
            // the change. The components are handed over in the order the tree is walked, whatever
            // their type.
            Layout listedAgain;
            fresh.engine.root()->Visit([&](const Node& n) {
                for (auto& comp : n.components()) listedAgain.Track(comp.get());
                return true;
            });
            // Uses the same root as the first pass; in the subtree runs a list that now lies
            // outside Holder has to be left alone by both.
            listedAgain.ApplyAll(rootOf(fresh), fresh.engine.nodes().structureVersion());
            ExpectSamePlaces(*cached.engine.root(), *fresh.engine.root(), name);
        }
    }
}

}  // namespace
