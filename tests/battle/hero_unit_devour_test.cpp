/*
 * Checks how a hero grows by devouring monsters. MakeHero writes slots of kind and stars into the
 * save record and has Init build the hero from it; the tests then call AllowToEat or AddMonster
 * and compare the slots, skills, totals and the record itself. The record is shared state that
 * outlives a single hero, so the tests that loop over cases call SaveData::Dispose before building
 * the next one. Player tips are read through Tips(), with the engine's time moved on where a tip
 * is delayed.
 */
#include "battle/hero_unit.h"
#include "battle/monster_obj.h"
#include "battle/skill_obj.h"
#include "battle_fixture.h"

using battletest::RecordingView;

namespace {

// A plain hero (100/10/5, a skill without effect) and five monster kinds
// with two skills each, plus the star-giving kind 100 with one.
class DevourTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        AddSkill(900, 0, 0, 0, 0, "英雄");
        AddHero(1, 100, 10, 5, 900);
        const char* names[] = {"甲", "乙", "丙", "丁", "戊"};
        for (int k = 1; k <= 5; ++k) {
            // The effect value equals the kind number, so a total shows which kinds took part:
            // kind 2 gives 2 attack through skill 21 and 2 defence through skill 22.
            AddSkill(10 * k + 1, 2, k, 0, 0, std::string(names[k - 1]) + "一");
            AddSkill(10 * k + 2, 3, k, 0, 0, std::string(names[k - 1]) + "二");
            AddMonsterRow({k, names[k - 1],
                           std::to_string(10 * k + 1) + "|" + std::to_string(10 * k + 2), 50, 5, 1,
                           10, 1, 1, k});
        }
        AddSkill(5, 7, 0.05, 0, 0, "星");
        AddMonsterRow({100, "星", "5", 0, 0, 0, 0, 0, 0, 5});
    }
    // The hero built from slots {kind, stars} written into the save record.
    void MakeHero(const std::vector<std::pair<int, int>>& slots) {
        // Slots beyond the given list keep what the record already holds, so a shorter list needs
        // a fresh record first.
        SaveData& save = SaveData::Ins();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            save.monsterObjIds[i] = slots[i].first;
            save.starNums[i] = slots[i].second;
        }
        hv.mBattleUnit = &hero;
        hero.Init(&hv);
        // Drops the view calls made during Init, so that later counts cover the action under test
        // alone.
        hv.clear();
    }
    std::vector<int> SkillIds() const {
        std::vector<int> ids;
        for (const auto& s : hero.skills) ids.push_back(s->Id);
        return ids;
    }

    HeroUnit hero;
    RecordingView hv;
};

}  // namespace

TEST_F(DevourTest, TheSlotsComeFromTheSaveRecordWithTheirStarsAndSkills) {
    // Kind 2 at 5 stars brings both its skills, kind 1 at 3 stars its first one, and the empty
    // slot between them stays as a null entry.
    MakeHero({{2, 5}, {0, 0}, {1, 3}});
    ASSERT_EQ(hero.monsterObjs.size(), 5u);
    EXPECT_EQ(hero.monsterObjs[0]->Id, 2);
    EXPECT_EQ(hero.monsterObjs[0]->listOrder, 0);
    EXPECT_EQ(hero.monsterObjs[1], nullptr);
    EXPECT_EQ(hero.monsterObjs[2]->starNum(), 3);
    EXPECT_EQ(hero.monsterObjNum(), 2);
    // Own skill, then slot by slot, first skill before second.
    EXPECT_EQ(SkillIds(), (std::vector<int>{900, 21, 22, 11}));
    EXPECT_EQ(hero.skills[1]->ownerName, "乙");
    EXPECT_EQ(hero.skills[1]->lvlOrder, 2);
    // 100 + (50 + 10 x 5) + (50 + 10 x 3)
    EXPECT_EQ(hero.hp, 280);
    EXPECT_EQ(hero.currHp, 280);
    // 10 + (5 + 1 x 5) + (5 + 1 x 3) = 28, then the skills' flat attack +2 and +1
    EXPECT_EQ(hero.atkPoint, 31);
    // 5 + (1 + 5) + (1 + 3), then the second skill's flat defence +2
    EXPECT_EQ(hero.defPoint, 17);
    EXPECT_TRUE(hero.IsFullStar(2));
    EXPECT_FALSE(hero.IsFullStar(1));
    EXPECT_TRUE(hero.IsNeedToUpStar());
}

TEST_F(DevourTest, AllowToEatRefusesWithTheReason) {
    const std::vector<std::pair<int, int>> fiveHeld{{1, 3}, {2, 5}, {3, 0}, {4, 1}, {5, 2}};
    const std::vector<std::pair<int, int>> allFull{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> slots;
        int kind;
        bool allowed;
        const char* tip;  // null: none
    };
    // A held kind is judged by its own stars whether or not slots are free, so kind 2 at 5 stars
    // is refused with four slots open. Kind 100 needs a held monster below 5 stars instead.
    const Case cases[] = {
        {"held below full, slots full", fiveHeld, 1, true, nullptr},
        {"not held, slots full",
         {{1, 3}, {2, 5}, {3, 0}, {4, 1}, {100, 0}},
         5,
         false,
         "吞噬物数量已满"},
        {"held at full", fiveHeld, 2, false, "<乙>已满星"},
        {"held at full, other slots free", {{2, 5}}, 2, false, "<乙>已满星"},
        {"not held, a slot free", {{1, 3}}, 2, true, nullptr},
        {"star-giver, one can rise", allFull, 100, false, "没有吞噬物可升星"},
        {"star-giver, nothing held", {}, 100, false, "没有吞噬物可升星"},
        {"star-giver, one below full", {{1, 5}, {2, 4}}, 100, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData::Dispose();
        MakeHero(c.slots);
        // Tips pile up over the cases, so the count before the call shows whether this call added
        // one.
        const std::size_t before = Tips().size();
        EXPECT_EQ(hero.AllowToEat(c.kind), c.allowed);
        const std::vector<std::string> tips = Tips();
        if (c.tip) {
            ASSERT_EQ(tips.size(), before + 1);
            EXPECT_EQ(tips.back(), c.tip);
        } else {
            EXPECT_EQ(tips.size(), before);
        }
    }
}

TEST_F(DevourTest, ANewKindTakesTheFirstEmptySlotAtZeroStarsAndRefillsHp) {
    MakeHero({{1, 0}, {0, 0}, {3, 1}});
    hero.currHp = 3;
    hero.AddMonster(2);
    ASSERT_NE(hero.monsterObjs[1], nullptr);
    EXPECT_EQ(hero.monsterObjs[1]->Id, 2);
    EXPECT_EQ(hero.monsterObjs[1]->starNum(), 0);
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(SaveData::Ins().starNums, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(hero.hp, 100 + 50 + 50 + 60);
    EXPECT_EQ(hero.currHp, hero.hp);  // devouring at low HP refills to the new maximum
    EXPECT_EQ(hv.count("UpdateView"), 1);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(DevourTest, DevouringAHeldKindRaisesItsStarAndSaysSoASecondLater) {
    MakeHero({{1, 3}, {2, 4}});
    hero.AddMonster(2);
    EXPECT_EQ(hero.monsterObjs[1]->starNum(), 5);
    EXPECT_EQ(SaveData::Ins().starNums[1], 5);
    EXPECT_EQ(hero.monsterObjNum(), 2);
    EXPECT_EQ(SkillIds(), (std::vector<int>{900, 11, 21, 22}));  // the second skill joined
    // Kind 1 gives 50 + 10 x 3 = 80; kind 2, now at 5 stars, gives 50 + 10 x 5 = 100.
    EXPECT_EQ(hero.hp, 100 + 80 + 100);

    // The tip is due one second after the devour: 0.9 s is too early, 1.1 s in total is past it.
    engine.RunFor(0.9f);
    EXPECT_TRUE(Tips().empty());
    engine.RunFor(0.2f);
    EXPECT_EQ(Tips(), std::vector<std::string>{"<乙>升至5星"});

    hero.AddMonster(2);  // at full stars a further devour changes nothing
    EXPECT_EQ(hero.monsterObjs[1]->starNum(), 5);
}

TEST_F(DevourTest, FullSlotsAndTheStarGiverAddNothing) {
    MakeHero({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    const std::vector<int> ids = SaveData::Ins().monsterObjIds;
    hero.AddMonster(100);
    SaveData::Ins().monsterObjIds[4] = 0;  // even with a free slot
    // The slot is emptied in the hero as well as in the record, so that both agree it is free.
    hero.monsterObjs[4].reset();
    hero.AddMonster(100);
    EXPECT_EQ(hero.monsterObjs[4], nullptr);
    EXPECT_EQ(SaveData::Ins().monsterObjIds, (std::vector<int>{1, 2, 3, 4, 0}));

    SaveData::Ins().monsterObjIds = ids;
    // Rebuilds the hero's slots from the restored record, so the next two calls meet five held
    // kinds.
    hero.initMnstSkill();
    hero.currHp = 1;
    hero.AddMonster(2);  // held: a star
    EXPECT_EQ(hero.monsterObjs[1]->starNum(), 1);
    hero.AddMonster(7);  // unknown and no room
    EXPECT_EQ(SaveData::Ins().monsterObjIds, ids);
    EXPECT_EQ(hero.currHp, hero.hp);
}

TEST_F(DevourTest, ADevouredMonstersGainsAreItsNumbersPlusItsGainsPerStar) {
    for (int star : {0, 5}) {
        SCOPED_TRACE(star);
        SaveData::Dispose();
        MakeHero({{1, star}});
        // The skills of kind 1 touch attack and defence, so the HP gain is the monster's own: 50
        // at zero stars, 50 + 10 x 5 = 100 at five.
        EXPECT_EQ(hero.hp, 100 + (star == 0 ? 50 : 100));
    }
}
