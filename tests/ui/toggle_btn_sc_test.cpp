#include "ui/toggle_btn_sc.h"

#include "platform/image.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "ui/switch_btn_group_sc.h"
#include "ui_fixture.h"

TEST_F(UiFixture, TabsTakeTheirLabelsAndColoursFromTheGroup) {
    vl::Node* group = vl::Node::Create("Tabs", normal);
    group->SetActive(false);
    group->AddComponent<vl::ToggleGroup>();
    group->AddComponent<SwitchBtnGroupSc>()->btnNames = {"全部", "已收集"};
    std::vector<ToggleBtnSc*> tabs;
    int onCalls = 0;
    for (int i = 0; i < 2; ++i) {
        vl::Node* t = vl::Node::Create("Tab", group);
        t->SetLocalPosition({i * 200.0f, 0});
        t->AddComponent<vl::Image>();
        t->AddComponent<vl::Toggle>()->SetIsOn(i == 1, false);
        vl::Node::Create("Label", t)->AddComponent<vl::Text>();
        auto* tb = t->AddComponent<ToggleBtnSc>();
        tb->onTxtColor = *vl::Color::FromHtml("#E7B84A");
        tb->offTxtColor = *vl::Color::FromHtml("#A9A39A");
        tb->onIsOn = [&](ToggleBtnSc*) { ++onCalls; };
        tabs.push_back(tb);
    }
    group->SetActive(true);
    EXPECT_EQ(tabs[0]->mText->text(), "全部");
    EXPECT_EQ(tabs[1]->mText->text(), "已收集");
    EXPECT_EQ(onCalls, 0);
    engine.RunFor(0.1f);  // the state is matched shortly after activation
    EXPECT_EQ(onCalls, 1);
    EXPECT_EQ(tabs[1]->mText->color().ToHtml(), "#E7B84A");
    EXPECT_EQ(tabs[0]->mText->color().ToHtml(), "#A9A39A");
}
