#include "ui/q_scroll_list_sc.h"

#include "platform/button.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/text.h"
#include "ui/star_list_sc.h"
#include "ui/three_data_txt_sc.h"
#include "ui_fixture.h"

namespace {

// A cell with an inner button, like the level-up cell of the talent screen.
struct CountingCell : vl::ComponentOf<CountingCell, CellSc> {
    int innerClicks = 0;
    void init(std::any obj) override {
        CellSc::init(std::move(obj));
        InitInnerBtn();
    }
    void OnInnerBtnClk() override {
        CellSc::OnInnerBtnClk();
        ++innerClicks;
    }
};

struct CellListFixture : UiFixture {
    vl::Node* content = nullptr;
    QScrollListSc* list = nullptr;

    // A content node with `rows` children; the first one is the template.
    template <class Cell = CellSc>
    void MakeList(int rows) {
        content = vl::Node::Create("Content", normal);
        content->SetActive(false);
        for (int i = 0; i < rows; ++i) {
            vl::Node* row = vl::Node::Create("Row", content);
            row->SetSize({600, 80});
            row->AddComponent<vl::Image>();
            row->AddComponent<Cell>();
            vl::Node* btn = vl::Node::Create("Btn", row);
            btn->SetSize({100, 60});
            btn->AddComponent<vl::Image>();
            btn->AddComponent<vl::Button>();
        }
        list = content->AddComponent<QScrollListSc>();
        content->SetActive(true);
    }
    int ActiveRows() const {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i) n += content->child(i)->activeSelf();
        return n;
    }
};

}  // namespace

TEST_F(CellListFixture, ReusesRowsByPositionAndHidesTheRest) {
    MakeList(3);
    EXPECT_EQ(ActiveRows(), 0);  // activation hides every row until a refresh
    vl::Node* firstRow = content->child(0);
    list->dataList = {1, 2, 3, 4, 5};
    list->updateView();
    EXPECT_EQ(content->childCount(), 5);
    EXPECT_EQ(ActiveRows(), 5);
    EXPECT_EQ(content->child(0), firstRow);  // the template serves as the first cell
    EXPECT_EQ(list->getData<int>(4), 5);
    EXPECT_EQ(std::any_cast<int>(list->getCell<CellSc>(3)->dataObj), 4);
    EXPECT_EQ(list->getCell<CellSc>(3)->node(), content->child(3));

    list->dataList = {7, 8};
    list->updateView();
    EXPECT_EQ(content->childCount(), 5);
    EXPECT_EQ(ActiveRows(), 2);
    EXPECT_EQ(std::any_cast<int>(list->getCell<CellSc>(1)->dataObj), 8);
    EXPECT_THROW(list->getCell<CellSc>(2), std::out_of_range);

    list->dataList.clear();
    list->updateView();
    EXPECT_EQ(ActiveRows(), 0);
}

TEST_F(CellListFixture, CallbacksReachEveryCell) {
    MakeList(1);
    std::vector<int> seen;
    int tapped = -1;
    list->onInit = [&](CellSc* c) { seen.push_back(std::any_cast<int>(c->dataObj)); };
    list->onCellClk = [&](CellSc* c) { tapped = std::any_cast<int>(c->dataObj); };
    list->dataList = {10, 20, 30};
    list->updateView();
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
    // Rows overlap here (no layout); tap the cell area of the last one.
    vl::Node* row = content->child(2);
    row->SetLocalPosition({0, 300});
    ASSERT_TRUE(engine.events().TapAt({-250, 300}));
    EXPECT_EQ(tapped, 30);
}

TEST_F(CellListFixture, InnerButtonRunsOnceAfterManyRefreshes) {
    MakeList<CountingCell>(1);
    list->dataList = {1};
    for (int i = 0; i < 6; ++i) {
        list->updateView();
        content->SetActive(false);
        content->SetActive(true);
    }
    list->updateView();
    auto* cell = list->getCell<CountingCell>(0);
    ASSERT_EQ(cell->innerBtn->listenerCount(), 1);
    ASSERT_TRUE(engine.events().TapNode(cell->innerBtn->node()));
    EXPECT_EQ(cell->innerClicks, 1);
}

TEST_F(CellListFixture, StarRows) {
    MakeList(1);
    // Turn the plain list into a star row: same template, star behaviour.
    vl::Node* stars = vl::Node::Create("Stars", normal);
    stars->SetActive(false);
    vl::Node* star = vl::Node::Create("Star", stars);
    star->AddComponent<vl::Image>();
    star->AddComponent<CellSc>();
    auto* row = stars->AddComponent<StarListSc>();
    stars->SetActive(true);
    engine.Step(0.016f);  // first frame: five dark stars
    ASSERT_EQ(stars->childCount(), 5);
    auto colourOf = [&](int i) { return stars->child(i)->GetComponent<vl::Image>()->color().ToHtml(); };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colourOf(i), "#2E2E2E");
    row->setStarNum(3);
    EXPECT_EQ(colourOf(0), "#D1A600");
    EXPECT_EQ(colourOf(2), "#D1A600");
    EXPECT_EQ(colourOf(3), "#2E2E2E");
    EXPECT_EQ(colourOf(4), "#2E2E2E");
    row->setStarNum(7);
    EXPECT_EQ(colourOf(4), "#D1A600");
    row->setStarNum(0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colourOf(i), "#2E2E2E");
    EXPECT_EQ(stars->childCount(), 5);
}

TEST_F(CellListFixture, ThreeNumbersInTheirLabels) {
    vl::Node* block = vl::Node::Create("Block", normal);
    block->SetActive(false);
    for (const char* name : {"HpDtTxt", "ApDtTxt", "DpDtTxt"})
        vl::Node::Create(name, block)->AddComponent<vl::Text>();
    auto* three = block->AddComponent<ThreeDataTxtSc>();
    block->SetActive(true);
    three->SetTxt(10, 5, 100);
    EXPECT_EQ(block->Find("HpDtTxt")->GetComponent<vl::Text>()->text(), "100");
    EXPECT_EQ(block->Find("DpDtTxt")->GetComponent<vl::Text>()->text(), "5");
    EXPECT_EQ(block->Find("ApDtTxt")->GetComponent<vl::Text>()->text(), "10");
}
