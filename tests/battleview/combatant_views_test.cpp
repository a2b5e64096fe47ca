// The combatant views on the real run screen: the number tips of each kind
// of hit, the knock-back, a monster leaving the floor, and the fade effect.
#include "battleview/battle_sc.h"

#include <cmath>

#include "battleview/bar_par_sc.h"
#include "battleview/black_scrn_eff_sc.h"
#include "platform/slider.h"
#include "platform/tween.h"
#include "run/drop_item_sc.h"
#include "run/run_fixture.h"

namespace {

using runtest::RunFixture;

struct ViewFixture : RunFixture {
    MapPanel* mp = nullptr;
    void SetUp() override {
        RunFixture::SetUp();
        mp = NewRun();
        Wait(0.1f);  // the fight has started; the hero's blow is 0.16 s away
        ASSERT_TRUE(mp->inBattle());
    }
    std::string TipText(vl::Node* tip) {
        return tip->Find("Txt")->GetComponent<vl::Text>()->text();
    }
};

TEST_F(ViewFixture, ABlowOfNothingStillShowsMinusZeroAndKnocksBack) {
    monster().defPoint = 100000;
    const int hp = monster().currHp;
    vl::Node* avatar = mp->monsterSc->avatorTf;
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("NumTip").empty(); }, 1));
    EXPECT_EQ(TipText(TipsNamed("NumTip")[0]), "-0");
    EXPECT_EQ(monster().currHp, hp);
    // Knocked back towards the right (the monster faces left), then gliding home.
    EXPECT_FLOAT_EQ(avatar->localPosition().x, 20);
    Wait(0.55f);
    EXPECT_LT(avatar->localPosition().x, 20);
    // Home at 0.6 s, before the monster's own lunge 0.64 s after the blow.
    Wait(0.07f);
    EXPECT_FLOAT_EQ(avatar->localPosition().x, 0);
    EXPECT_TRUE(TipsNamed("NumTip").empty()) << "the tip is back in the pool after 0.5 s";
}

TEST_F(ViewFixture, ACriticalTipJumpsAWholeNumberFromSeventyToEightyNineAndSwells) {
    hero().criticalRate = 1;
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("CriticalAtkNum").empty(); }, 1));
    vl::Node* tip = TipsNamed("CriticalAtkNum")[0];
    EXPECT_EQ(TipText(tip), "-" + std::to_string(monster().currAtkNum));
    EXPECT_TRUE(TipsNamed("NumTip").empty()) << "a critical blow has its own look";
    const float startY = mp->monsterSc->node()->position().y;
    Wait(0.15f);
    const float rise = tip->position().y - startY;
    EXPECT_GE(rise, 70);
    EXPECT_LE(rise, 89);
    EXPECT_FLOAT_EQ(rise, std::round(rise));
    Wait(0.5f);
    EXPECT_NEAR(tip->localScale().x, 1.5f, 1e-3);
}

TEST_F(ViewFixture, ADodgeSaysSoOverTheHeroAndStillKnocksItBack) {
    hero().dodgeRate = 1;
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("DodgeTip").empty(); }, 2));
    vl::Node* tip = TipsNamed("DodgeTip")[0];
    EXPECT_EQ(TipText(tip), "闪避!");
    EXPECT_NEAR(tip->position().x, mp->heroSc->node()->position().x, 0.01);
    EXPECT_EQ(hero().currAtkNum, 0) << "a dodged blow does nothing";
    EXPECT_FLOAT_EQ(mp->heroSc->avatorTf->localPosition().x, -20);
}

TEST_F(ViewFixture, DisappearingAtOnceOrWithAFade) {
    MonsterSc* m = mp->nextFloorSc->currMnstSc;
    m->Disappear(true);
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 0);
    EXPECT_FLOAT_EQ(m->mNameTxt->alpha(), 0);
    EXPECT_FALSE(m->hpBarParSc->node()->activeSelf());
    EXPECT_EQ(m->monsterUnit->currStatus, MonsterStatus::Dead);

    m->InitView();
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 1);
    EXPECT_TRUE(m->hpBarParSc->node()->activeSelf());
    m->Disappear();
    EXPECT_FALSE(m->hpBarParSc->node()->activeSelf()) << "the bar goes at once";
    Wait(0.1f);
    EXPECT_GT(m->mBackIco->alpha(), 0);
    EXPECT_LT(m->mBackIco->alpha(), 1);
    Wait(0.12f);
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 0);
}

TEST_F(ViewFixture, TheHpBarShowsCurrentOverMaximum) {
    auto* bar = mp->heroSc->hpBarParSc;
    hero().currHp = 150;
    hero().hp = 300;
    mp->heroSc->UpdateView();
    EXPECT_EQ(bar->MText->text(), "150/300");
    EXPECT_FLOAT_EQ(bar->MSlider->value(), 0.5f);
}

TEST_F(ViewFixture, AFadeToBlackRunsItsActionOnceAndGoesBackToThePool) {
    int darkest = 0;
    BlackScrnEffSc::darkestAct = [&] { ++darkest; };
    BlackScrnEffSc::Show();
    vl::Node* fade = UIMgr::Ins().canvasTf->Find("BlackScreenEff");
    ASSERT_NE(fade, nullptr);
    Wait(0.9f);
    EXPECT_EQ(darkest, 0);
    Wait(0.2f);
    EXPECT_EQ(darkest, 1);
    Wait(1.0f);
    EXPECT_FALSE(fade->activeInHierarchy());
    EXPECT_EQ(BlackScrnEffSc::darkestAct, nullptr);
    // A second fade with nothing to do behind it just runs its two seconds.
    BlackScrnEffSc::Show();
    Wait(2.1f);
    EXPECT_EQ(darkest, 1);
    EXPECT_EQ(UIMgr::Ins().uiPool->FreeCount(BlackScrnEffSc::BLACK_SCREEN_EFF), 1);
}

TEST(DropItemSc, GoldIsTheDropTimesOnePlusTheRateTruncated) {
    struct Case {
        int gold;
        double rate;
        int paid;
    } cases[] = {{10, 0.5, 15}, {11, 0.5, 16}, {25, 0, 25}, {25, 0.15, 28}};
    for (const Case& c : cases) EXPECT_EQ(DropItemSc::GoldFor(c.gold, c.rate), c.paid) << c.gold << " " << c.rate;
}

}  // namespace
