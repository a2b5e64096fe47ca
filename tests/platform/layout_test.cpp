#include "platform/layout.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/vertical_layout.h"

using namespace vl;

namespace {

Node* Child(Node* parent, Vec2 size) {
    Node* n = Node::Create("c", parent);
    n->SetSize(size);
    return n;
}

TEST(VerticalLayout, StacksActiveChildrenFromTheTopAndFitsKeepingTheTop) {
    Engine engine;
    Node* list = Node::Create("List", engine.root());
    list->SetLocalPosition({0, 100, 0});
    list->SetSize({300, 40});  // top edge at 120
    auto* v = list->AddComponent<VerticalLayout>();
    v->spacing = 10;
    v->paddingTop = 5;
    v->paddingBottom = 7;
    Node* a = Child(list, {200, 50});
    Node* hidden = Child(list, {200, 999});
    hidden->SetActive(false);
    Node* b = Child(list, {100, 30});
    b->SetLocalScale({1, 2, 1});  // counts 60 tall
    b->SetLocalPosition({77, 0, 0});
    engine.Step(0.016f);

    EXPECT_FLOAT_EQ(list->size().y, 5 + 50 + 10 + 60 + 7);
    EXPECT_FLOAT_EQ(list->WorldRect().top(), 120);
    EXPECT_FLOAT_EQ(a->WorldRect().top(), 120 - 5);
    EXPECT_FLOAT_EQ(b->WorldRect().top(), 120 - 5 - 50 - 10);
    EXPECT_FLOAT_EQ(b->localPosition().x, 0);  // centred
    hidden->SetActive(true);
    engine.Step(0.016f);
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
    EXPECT_FLOAT_EQ(a->localPosition().y, 150);
    v->fitContent = true;
    v->paddingTop = 3;
    a->SetActive(false);
    engine.Step(0.016f);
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
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, {1, 1}));
    engine.Step(0.016f);

    EXPECT_FLOAT_EQ(grid->size().y, 80 * 2 + 10);
    EXPECT_EQ(cells[4]->size(), Vec2(100, 80));
    struct Want {
        int i;
        float x, y;
    };
    // Row width 3*100 + 2*20 = 340, from -170; the top at 85.
    for (Want w : {Want{0, -120, 45}, Want{1, 0, 45}, Want{2, 120, 45}, Want{3, -120, -45},
                   Want{4, 0, -45}}) {
        EXPECT_FLOAT_EQ(cells[static_cast<size_t>(w.i)]->localPosition().x, w.x) << w.i;
        EXPECT_FLOAT_EQ(cells[static_cast<size_t>(w.i)]->localPosition().y, w.y) << w.i;
    }
}

TEST(Layout, NestedContentIsSizedBeforeItsParentStacksIt) {
    Engine engine;
    Node* outer = Node::Create("Outer", engine.root());
    outer->AddComponent<VerticalLayout>();
    Node* first = Child(outer, {100, 20});
    Node* inner = Child(outer, {100, 0});
    inner->AddComponent<VerticalLayout>();
    Child(inner, {100, 30});
    Child(inner, {100, 30});
    Node* last = Child(outer, {100, 20});
    engine.ApplyLayouts();  // one pass settles it
    EXPECT_FLOAT_EQ(inner->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 100);
    EXPECT_FLOAT_EQ(last->WorldRect().top(), first->WorldRect().top() - 80);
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
    Child(later, {100, 30});
    engine.ApplyLayouts();
    EXPECT_FLOAT_EQ(later->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 80);

    // Off: neither it nor anything under it is laid out; the parent stacks
    // only what is on.
    later->SetActive(false);
    Child(later, {100, 30});
    engine.ApplyLayouts();
    EXPECT_FLOAT_EQ(later->size().y, 60);
    EXPECT_FLOAT_EQ(outer->size().y, 20);
    later->SetActive(true);
    engine.ApplyLayouts();
    EXPECT_FLOAT_EQ(later->size().y, 90);
    EXPECT_FLOAT_EQ(outer->size().y, 110);
}

}  // namespace
