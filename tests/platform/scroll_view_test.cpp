/*
 * Checks how a scroll offset is clamped and turned into the content's position. The fixture
 * centres a 300 x 400 viewport on the root with 500 x 1000 content inside, and the tests set
 * offsets or sizes and read back the offset and the world rectangle. After a size change
 * engine.Step runs the layout pass before the offset is read again.
 */
#include "platform/scroll_view.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

using namespace vl;

namespace {

struct ScrollFixture : ::testing::Test {
    Engine engine;
    Node* vp = nullptr;
    Node* content = nullptr;
    ScrollView* view = nullptr;
    void SetUp() override {
        vp = Node::Create("View", engine.root());
        vp->SetSize({300, 400});
        content = Node::Create("Content", vp);
        content->SetSize({500, 1000});
        view = vp->AddComponent<ScrollView>();
    }
};

TEST_F(ScrollFixture, OffsetIsClampedAndMovesContentUp) {
    EXPECT_EQ(view->MaxOffset(), Vec2(0, 600));         // not horizontal: no x range
    // The viewport's top is at 200 and the content reaches 500 above its own centre, so that
    // centre starts at 200 - 500 = -300.
    EXPECT_FLOAT_EQ(content->localPosition().y, -300);  // tops together
    view->SetOffset({50, 250});
    EXPECT_EQ(view->offset(), Vec2(0, 250));
    EXPECT_FLOAT_EQ(content->localPosition().y, -50);
    EXPECT_FLOAT_EQ(content->WorldRect().top(), 200 + 250);
    view->ScrollBy({0, 10000});
    EXPECT_EQ(view->offset(), Vec2(0, 600));
    view->ScrollBy({0, -10000});
    EXPECT_EQ(view->offset(), Vec2(0, 0));
}

TEST_F(ScrollFixture, ShrinkingContentPullsTheOffsetBackAtTheLayoutPass) {
    view->SetOffset({0, 600});
    content->SetSize({500, 500});
    engine.Step(0.016f);
    EXPECT_EQ(view->offset(), Vec2(0, 100));
    content->SetSize({500, 100});  // smaller than the viewport: no scrolling at all
    engine.Step(0.016f);
    EXPECT_EQ(view->offset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(content->WorldRect().top(), 200);
}

TEST_F(ScrollFixture, HorizontalShowsLaterColumnsToTheRight) {
    view->Load(nlohmann::json{{"vertical", false}, {"horizontal", true}});
    // The x range is 500 - 300 = 200, so 120 is kept; the 80 is dropped because vertical is off.
    view->SetOffset({120, 80});
    EXPECT_EQ(view->offset(), Vec2(120, 0));
    EXPECT_FLOAT_EQ(content->WorldRect().left(), -150 - 120);
}

}  // namespace
