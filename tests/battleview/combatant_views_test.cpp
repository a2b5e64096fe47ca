// The combatant views on the real run screen: the number tips of each kind
// of hit, the knock-back, a monster leaving the floor, and the fade effect.
#include "battleview/battle_sc.h"

#include <cmath>

#include "battleview/bar_par_sc.h"
#include "battleview/black_scrn_eff_sc.h"
#include "battleview/fight_shake.h"
#include "battleview/head_star_sc.h"
#include "platform/image.h"
#include "platform/slider.h"
#include "platform/tween.h"
#include "run/drop_item_sc.h"
#include "run/run_fixture.h"

namespace {

using runtest::RunFixture;

// Each test begins 0.1 s into a fresh run's fight, before the first blow, so what a test sets on
// hero() or monster() already counts for that blow.
struct ViewFixture : RunFixture {
    MapPanel* mp = nullptr;
    void SetUp() override {
        RunFixture::SetUp();
        mp = NewRun();
        Wait(0.1f);  // the fight has started; the hero's blow is 0.16 s away
        // A fatal failure in SetUp skips the test body, so no test runs on without a fight.
        ASSERT_TRUE(mp->inBattle());
    }
    std::string TipText(vl::Node* tip) {
        return tip->FindDeep("Txt")->GetComponent<vl::Text>()->text();
    }
};

TEST_F(ViewFixture, ABlowOfNothingStillShowsMinusZeroAndKnocksBack) {
    // Defence this far above the attack brings the damage down to zero; the unchanged HP below
    // confirms it.
    monster().defPoint = 100000;
    const int hp = monster().currHp;
    vl::Node* avatar = mp->monsterSc->avatorTf;
    // Polling stops as the tip appears, so the offset of 20 is read before the glide home has
    // begun.
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("NumTip").empty(); }, 1));
    EXPECT_EQ(TipText(TipsNamed("NumTip")[0]), "-0");
    EXPECT_EQ(monster().currHp, hp);
    // Knocked back towards the right (the monster faces left), then gliding home.
    EXPECT_FLOAT_EQ(avatar->localPosition().x, 20);
    // The two waits add up to 0.62 s, inside the narrow gap between 0.6 s and 0.64 s; lengthening
    // either one lets the lunge move the avatar before the zero check.
    Wait(0.55f);
    EXPECT_LT(avatar->localPosition().x, 20);
    // Home at 0.6 s, before the monster's own lunge 0.64 s after the blow.
    Wait(0.07f);
    EXPECT_FLOAT_EQ(avatar->localPosition().x, 0);
    EXPECT_TRUE(TipsNamed("NumTip").empty()) << "the tip is back in the pool after 0.5 s";
}

TEST_F(ViewFixture, ACriticalTipJumpsAWholeNumberFromSeventyToEightyNineAndSwells) {
    // A rate of 1 makes the blow critical whatever the random numbers are, so no seed is needed.
    hero().criticalRate = 1;
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("CriticalAtkNum").empty(); }, 1));
    vl::Node* tip = TipsNamed("CriticalAtkNum")[0];
    // The damage is kept on the unit that was struck, so the monster's currAtkNum is the number
    // shown.
    EXPECT_EQ(TipText(tip), "-" + std::to_string(monster().currAtkNum));
    EXPECT_TRUE(TipsNamed("NumTip").empty()) << "a critical blow has its own look";
    const float startY = mp->monsterSc->node()->position().y;
    Wait(0.15f);
    const float rise = tip->position().y - startY;
    EXPECT_GE(rise, 70);
    EXPECT_LE(rise, 89);
    // Equality with its own rounding shows the rise is a whole number, not just a value in the
    // range.
    EXPECT_FLOAT_EQ(rise, std::round(rise));
    Wait(0.5f);
    EXPECT_NEAR(tip->localScale().x, 1.5f, 1e-3);
}

TEST_F(ViewFixture, ADodgeSaysSoOverTheHeroAndStillKnocksItBack) {
    hero().dodgeRate = 1;
    // The hero strikes first, so the dodge comes only with the monster's reply, roughly 0.16 +
    // 0.64 = 0.8 s from here.
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("DodgeTip").empty(); }, 2));
    vl::Node* tip = TipsNamed("DodgeTip")[0];
    EXPECT_EQ(TipText(tip), "闪避!");
    EXPECT_NEAR(tip->position().x, mp->heroSc->node()->position().x, 0.01);
    EXPECT_EQ(hero().currAtkNum, 0) << "a dodged blow does nothing";
    // The sign is opposite to the monster's knock-back of +20: each figure is pushed away from its
    // opponent.
    EXPECT_FLOAT_EQ(mp->heroSc->avatorTf->localPosition().x, -20);
}

TEST_F(ViewFixture, DisappearingAtOnceOrWithAFade) {
    MonsterSc* m = mp->nextFloorSc->currMnstSc;
    m->Disappear(true);
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 0);
    EXPECT_FLOAT_EQ(m->mNameTxt->alpha(), 0);
    EXPECT_FALSE(m->hpBarParSc->node()->activeSelf());
    EXPECT_EQ(m->monsterUnit->currStatus, MonsterStatus::Dead);

    // InitView undoes the instant disappearance, so the fading variant below starts from a fully
    // visible monster.
    m->InitView();
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 1);
    EXPECT_TRUE(m->hpBarParSc->node()->activeSelf());
    m->Disappear();
    EXPECT_FALSE(m->hpBarParSc->node()->activeSelf()) << "the bar goes at once";
    Wait(0.1f);
    EXPECT_GT(m->mBackIco->alpha(), 0);
    EXPECT_LT(m->mBackIco->alpha(), 1);
    // This makes 0.22 s since the call, by when the fade is over; the look at 0.1 s caught it
    // midway.
    Wait(0.12f);
    EXPECT_FLOAT_EQ(m->mBackIco->alpha(), 0);
}

// The top edge of a number tip's glyphs and the bottom edge of a label, in
// world units.
float GlyphTop(vl::Node* tip) {
    vl::Node* txt = tip->FindDeep("Txt");
    const float size = static_cast<float>(txt->GetComponent<vl::Text>()->fontSize());
    // Takes the text as centred on its node: half the font size, scaled, lies above the centre. A
    // size of 40 at scale 1.5 reaches 30 units up.
    return txt->position().y + size * tip->localScale().y / 2;
}
float LabelBottom(vl::Text* label) {
    return label->node()->position().y - label->node()->size().y / 2;
}

TEST_F(ViewFixture, NumbersStayUnderTheNameAndTheBarAndTellDealtFromTaken) {
    // Criticals first (the highest and largest), then plain blows both ways.
    hero().hp = hero().currHp = 1000000;
    // The huge HP keeps both units alive through the six seconds sampled; currHp is raised
    // together with hp so that the bar stays full at the start.
    monster().hp = monster().currHp = 1000000;
    std::vector<vl::Color> dealt, taken;
    float worst = -1e9f;
    for (float crit : {1.0f, 0.0f}) {
        hero().criticalRate = crit;
        // Tips move and swell, so every step is sampled and the worst overlap kept, not just the
        // final position.
        for (float t = 0; t < 3; t += kStep) {
            Wait(kStep);
            for (const char* kind : {"NumTip", "CriticalAtkNum"})
                for (vl::Node* tip : TipsNamed(kind)) {
                    // A tip appears over the unit that was struck, so one within a unit of the
                    // hero's x is damage taken, and any other is damage dealt.
                    const bool onHero = std::abs(tip->position().x - mp->heroSc->node()->position().x) < 1;
                    BattleSc* view = onHero ? static_cast<BattleSc*>(mp->heroSc) : mp->monsterSc;
                    // Positive when the glyphs rise above the label's lower edge, so the largest
                    // value seen must stay below zero.
                    worst = std::max(worst, GlyphTop(tip) - LabelBottom(view->mNameTxt));
                    if (std::string(kind) == "NumTip")
                        (onHero ? taken : dealt).push_back(tip->FindDeep("Txt")->GetComponent<vl::Text>()->color());
                }
        }
    }
    EXPECT_LT(worst, 0) << "a number's glyphs reached the name (and the bar above it)";
    // Without samples worst would keep its starting value and pass, and front() on an empty vector
    // is undefined, so both lists must be filled first.
    ASSERT_FALSE(dealt.empty());
    ASSERT_FALSE(taken.empty());
    EXPECT_NE(dealt.front(), taken.front());
    EXPECT_EQ(dealt.front(), dealt.back());
    EXPECT_EQ(taken.front(), taken.back());
}

TEST_F(ViewFixture, TheBarAndTheMarksGoWithTheFigureInALungeAndAKnockBack) {
    BattleSc* h = mp->heroSc;
    vl::Node* bar = h->hpBarParSc->node();
    const float gap = bar->position().x - h->mNameTxt->node()->position().x;
    bool lunged = false;
    for (float t = 0; t < 1.5f; t += kStep) {
        Wait(kStep);
        // Remembers that the figure really moved during the loop; a constant gap between things
        // standing still would prove nothing.
        lunged = lunged || h->avatorTf->localPosition().x > 1;
        ASSERT_NEAR(bar->position().x - h->mNameTxt->node()->position().x, gap, 0.01) << "at " << t << " s";
        MonsterSc* m = mp->monsterSc;
        ASSERT_NEAR(m->starIco->node()->position().x - m->mNameTxt->node()->position().x, -122, 0.01);
    }
    EXPECT_TRUE(lunged);
}

TEST_F(ViewFixture, AStruckFigureFlashesAndABeatenOneWaitsGreyedUntilItIsShownAgain) {
    vl::Image* pic = mp->monsterSc->mBackIco;
    ASSERT_TRUE(WaitUntil([&] { return !TipsNamed("NumTip").empty(); }, 1));
    EXPECT_LT(pic->color().g, 0.6f) << "flashed red on the hit";
    // The extra 0.02 s puts the look just past the end of the flash.
    Wait(BattleSc::HIT_FLASH_TIME + 0.02f);
    EXPECT_EQ(pic->color(), vl::Color::White());

    // With one HP left the next blow that does damage ends the fight.
    monster().currHp = 1;
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 3));
    Wait(0.7f);
    EXPECT_LT(pic->color().r, 0.5f) << "greyed while the choice waits";
    EXPECT_EQ(monster().currHp, 0);
    mp->monsterSc->InitView();
    EXPECT_EQ(pic->color(), vl::Color::White());
}

TEST_F(ViewFixture, AKillShakesTheSceneryButNoButton) {
    FightShake* shake = mp->fightShake;
    ASSERT_NE(shake, nullptr);
    vl::Node* ledge = mp->currFloorSc->node()->Find("Ground");
    const vl::Vec3 ledgeRest = ledge->localPosition();
    vl::Node* monsterBtn = mp->monsterSc->node();
    const vl::Vec3 btnRest = monsterBtn->localPosition();
    monster().currHp = 1;
    ASSERT_TRUE(WaitUntil([&] { return shake->shaking(); }, 1));
    float moved = 0;
    // The loop is bounded by the shake itself, so the rest position is compared only once the
    // shake has reported its end.
    while (shake->shaking()) {
        Wait(kStep);
        moved = std::max(moved, std::abs(ledge->localPosition().x - ledgeRest.x));
        ASSERT_EQ(monsterBtn->localPosition(), btnRest) << "a tap on the monster must still land";
    }
    EXPECT_GT(moved, 2);
    EXPECT_EQ(ledge->localPosition(), ledgeRest) << "back at rest exactly";
}

TEST_F(ViewFixture, TheHpBarShowsCurrentOverMaximum) {
    auto* bar = mp->heroSc->hpBarParSc;
    hero().currHp = 150;
    hero().hp = 300;
    // Called directly so that the bar is read at once, without waiting for a blow to refresh it:
    // 150 of 300 gives 0.5.
    mp->heroSc->UpdateView();
    EXPECT_EQ(bar->MText->text(), "150/300");
    EXPECT_FLOAT_EQ(bar->MSlider->value(), 0.5f);
}

TEST_F(ViewFixture, AFadeToBlackRunsItsActionOnceAndGoesBackToThePool) {
    int darkest = 0;
    // The action is static and must be set before Show. It captures a local by reference, so it
    // must not outlive this test; the null check below shows the fade lets go of it.
    BlackScrnEffSc::darkestAct = [&] { ++darkest; };
    BlackScrnEffSc::Show();
    vl::Node* fade = UIMgr::Ins().canvasTf->Find("BlackScreenEff");
    ASSERT_NE(fade, nullptr);
    Wait(0.9f);
    EXPECT_EQ(darkest, 0);
    // Not run at 0.9 s but run by 1.1 s: the action falls around the middle of the two-second
    // fade.
    Wait(0.2f);
    EXPECT_EQ(darkest, 1);
    Wait(1.0f);
    EXPECT_FALSE(fade->activeInHierarchy());
    EXPECT_EQ(BlackScrnEffSc::darkestAct, nullptr);
    // A second fade with nothing to do behind it just runs its two seconds.
    BlackScrnEffSc::Show();
    Wait(2.1f);
    EXPECT_EQ(darkest, 1);
    // One free node after two fades means the second reused the first one's node; a newly created
    // one would leave two.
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
