#include "battleview/tip_word_sc.h"

#include "platform/pool.h"
#include "platform/random.h"
#include "platform/text.h"
#include "ui_fixture.h"

TEST_F(UiFixture, TipsRiseOnTheirOwnAndGoBackToThePool) {
    vl::Random::Seed(7);
    TipWordSc::Show("金币不足");
    TipWordSc::Show("钻石不足", 1.3f);
    std::vector<vl::Node*> tips;
    for (int i = 0; i < canvas->childCount(); ++i)
        if (canvas->child(i)->name() == "TipWord") tips.push_back(canvas->child(i));
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->GetComponentInChildren<vl::Text>()->text(), "金币不足");
    for (vl::Node* t : tips) {
        EXPECT_GE(t->localPosition().x, -5.0f);
        EXPECT_LE(t->localPosition().x, 5.0f);
        EXPECT_EQ(t->localPosition().y, 0.0f);
    }
    EXPECT_NE(tips[0]->localPosition().x, tips[1]->localPosition().x);
    engine.RunFor(1.31f);
    EXPECT_NEAR(tips[1]->localPosition().y, 300, 1e-3);
    EXPECT_FALSE(tips[1]->activeInHierarchy());  // back in the pool
    EXPECT_TRUE(tips[0]->activeInHierarchy());
    engine.RunFor(1.0f);
    EXPECT_FALSE(tips[0]->activeInHierarchy());
}
