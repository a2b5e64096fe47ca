// The run panel end to end: a seeded run on the shipped tables, played
// through the real scene tree by taps and waits on the virtual clock.
#include "run/map_panel.h"

#include "config/const_cfg.h"
#include "run_fixture.h"

namespace {

using runtest::Plain;
using runtest::RunFixture;

// The record of a run that stands on `floor` with the two given monsters.
void SavedRunOn(SaveData& s, int floor, std::vector<int> curr, std::vector<int> next, int gold = 80) {
    // BeginNewRun fills the record first and the lines below overwrite parts of it, so the order
    // matters. Call this before Enter(), which sets the panel up from the record. In each
    // monster's list the first number is its kind and the second its hp.
    DevRunEntrySc::BeginNewRun(1);
    s.floorNum = floor;
    s.mapMstDts[0] = std::move(curr);
    s.mapMstDts[1] = std::move(next);
    s.gold = gold;
}

// Slot kinds held by the hero.
int HeldSlots(const SaveData& s) {
    int n = 0;
    // A zero id is an empty slot, so {5, 0, 0, 0, 0} counts as one.
    for (int id : s.monsterObjIds) n += id != 0;
    return n;
}

TEST_F(RunFixture, ANewRunShowsFloorsOneToFiveAndFiftyGoldThenFightsFloorOne) {
    MapPanel* mp = NewRun();
    EXPECT_EQ(FloorLabels(), (std::vector<std::string>{"第1层", "第2层", "第3层", "第4层", "第5层"}));
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 50");
    EXPECT_EQ(save().floorNum, 0) << "the fight starts after the short wait";
    EXPECT_FALSE(mp->inBattle());
    EXPECT_FLOAT_EQ(BarX(), 720) << "the choice bar rests off to the right";

    // The short wait before a fight ends within this time, and the record moves from floor 0 to
    // floor 1 as the fight starts.
    Wait(0.1f);
    EXPECT_EQ(save().floorNum, 1);
    EXPECT_TRUE(mp->inBattle());
    // The panel and the floor must point at the same monster object; the fight and the floor's
    // view would otherwise follow different ones.
    EXPECT_EQ(mp->monsterSc, mp->currFloorSc->currMnstSc);
    EXPECT_EQ(mp->currFloorSc->orderNum, 1);
    // The figures are the kinds' own pictures.
    auto* pic = mp->monsterSc->node()->Find("Avator/Pic")->GetComponent<vl::Image>();
    EXPECT_EQ(pic->sprite(), MonsterSc::SpriteOf(monster().rMnsterId));
    auto* heroPic = mp->heroSc->node()->Find("Avator/Pic")->GetComponent<vl::Image>();
    EXPECT_EQ(heroPic->sprite(), "hero_1");
    // Entry 0 of the record is the monster being fought and entry 1 the one waiting a floor below.
    // Both must match the live units, because a resumed run is rebuilt from them.
    EXPECT_EQ(save().mapMstDts[0], monster().getSaveDt());
    EXPECT_EQ(save().mapMstDts[1], mp->nextFloorSc->currMnstSc->monsterUnit->getSaveDt());
}

TEST_F(RunFixture, ChoosingADifficultyOnTheStartScreenBeginsTheRun) {
    ASSERT_TRUE(engine().events().TapPath("Canvas/UINormal/StartPanel/startGameBtn"));
    Wait(0.5f);
    vl::Node* list = UIMgr::Ins().dialogUI->Find("DifficultyDlg");
    ASSERT_NE(list, nullptr);
    vl::Node* normal = nullptr;
    // The walk goes on after a match, so the check on `normal` keeps the first active button. The
    // const_cast is needed because the visitor is handed const nodes while the tap below uses a
    // plain pointer.
    list->Visit([&](const vl::Node& n) {
        if (!normal && n.name() == "chooseBtn" && n.activeInHierarchy()) normal = const_cast<vl::Node*>(&n);
        return true;
    });
    ASSERT_NE(normal, nullptr);
    ASSERT_TRUE(engine().events().TapNode(normal));
    MapPanel* mp = panel();
    EXPECT_TRUE(mp->node()->activeInHierarchy());
    EXPECT_EQ(save().currDiffNum, 1);
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 50");
    Wait(0.1f);
    EXPECT_TRUE(mp->inBattle());
}

TEST_F(RunFixture, AWonFightSlidesTheBarInAndTheFirstKillPaysItsDrop) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    ASSERT_LE(monster().currHp, 0);
    // Result() is an optional, so this says that no result has opened. A loss is a result holding
    // false and is compared with false instead.
    EXPECT_FALSE(Result());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    // A cleanMode of 1 marks the floor as won. Other tests set it by hand to enter a floor without
    // fighting on it.
    EXPECT_EQ(save().cleanMode, 1);
    EXPECT_TRUE(mp->mEatBtn->interactable());
    EXPECT_TRUE(mp->mCleanBtn->interactable());
    EXPECT_TRUE(mp->mNextBtn->interactable());
    // The bar is in after 0.4 s while the drop is still on its way. The further 1.5 s make 1.9 s
    // in all, past the 1.6 s at which the gold is paid.
    Wait(0.4f);
    EXPECT_NEAR(BarX(), 0, 0.01);
    EXPECT_EQ(save().gold, 50) << "the gold comes with the drop, 1.6 s after the blow";
    Wait(1.5f);
    EXPECT_EQ(save().gold, 50 + DropGold(1));
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 " + std::to_string(50 + DropGold(1)));
}

// A drop added its gold with wrap-around: near the largest int the run's
// gold turned negative. Now it stops there, on the label and in the record.
TEST_F(RunFixture, ADropStopsAtTheLargestGold) {
    // How far below the largest int the gold is when the drop pays: the
    // drop exactly (-1 here), one, none.
    for (int shortBy : {-1, 1, 0}) {
        SCOPED_TRACE(shortBy);
        TearDown();
        SetUp();
        MapPanel* mp = NewRun();
        ASSERT_TRUE(FightToEnd());
        // Set after the fight but before the payment. With -1 the sum lands exactly on the limit,
        // with 1 it would pass it by the drop less one, and with 0 by the whole drop.
        mp->SetGold(2147483647 - (shortBy < 0 ? DropGold(1) : shortBy));  // the drop pays 1.6 s after the blow
        Wait(2.5f);
        EXPECT_EQ(save().gold, 2147483647);
        EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 2147483647");
        // The stored text is parsed again, so the limit is checked in what a restart would read
        // and not just in memory.
        EXPECT_EQ(nlohmann::json::parse(*vl::SaveStore::Current().Read("save"))["gold"], 2147483647);
    }
}

TEST_F(RunFixture, DevouringCostsExactlyThirtyAndRefusesTwentyNine) {
    struct Case {
        int gold;
        bool eats;
    };
    for (Case c : {Case{30, true}, Case{29, false}}) {
        SCOPED_TRACE(c.gold);
        TearDown();
        SetUp();
        MapPanel* mp = NewRun();
        ASSERT_TRUE(FightToEnd());
        // Without this wait the drop would be added after SetGold and spoil the exact 30 or 29.
        Wait(2.5f);  // the drop has paid
        // That kind opens the star choice and fills no slot, so the checks below would not fit it.
        ASSERT_NE(monster().rMnsterId, ConstCfg::CMN_MNSTR_ID) << "pick another seed";
        // Kind and name are copied now because the devour empties the monster's entry in the
        // record.
        const int kind = monster().rMnsterId;
        const std::string name = monster().MnstrName();
        mp->SetGold(c.gold);
        ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
        // Long enough for the devour to play out, yet short enough that the button is still closed
        // when it is checked below.
        Wait(1.2f);
        if (c.eats) {
            EXPECT_EQ(save().gold, 0);
            EXPECT_EQ(save().monsterObjIds[0], kind);
            EXPECT_EQ(monster().currStatus, MonsterStatus::Eeten);
            EXPECT_TRUE(save().mapMstDts[0].empty());
            EXPECT_EQ(Tips(), std::vector<std::string>{"已吞噬<" + name + ">"});
            EXPECT_FALSE(mp->mEatBtn->interactable()) << "closed until 1.5 s after the devour";
            Wait(1.6f);
            EXPECT_TRUE(mp->mEatBtn->interactable());
            // The devoured floor has nothing more to devour.
            ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
            Wait(0.1f);
            EXPECT_EQ(Tips().back(), "无怪物可吞噬");
        } else {
            // A refusal leaves everything as it was: the gold, the slots, the monster and the
            // button, with just a tip to show for it.
            EXPECT_EQ(save().gold, 29);
            EXPECT_EQ(HeldSlots(save()), 0);
            EXPECT_EQ(monster().currStatus, MonsterStatus::Alive);
            EXPECT_EQ(Tips(), std::vector<std::string>{"金币不足"});
            EXPECT_TRUE(mp->mEatBtn->interactable());
        }
    }
}

TEST_F(RunFixture, ASweptMonsterFallsToTheFirstBlowAndDropsNothing) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    Wait(2.5f);
    // Taken once the first monster's drop has paid, so that the sweep's price is the whole
    // difference from here on.
    const int gold = save().gold;
    MonsterSc* beaten = mp->monsterSc;
    ASSERT_TRUE(Tap("BattleEndUI/CleanBtn"));
    EXPECT_EQ(save().gold, gold - ConstCfg::CLEAN_COST);
    EXPECT_FALSE(mp->mCleanBtn->interactable());
    EXPECT_EQ(hero().currHp, hero().hp);
    // The new monster slides in from the side and its fight starts.
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 1));
    MonsterSc* swept = mp->monsterSc;
    EXPECT_NE(swept, beaten);
    EXPECT_EQ(beaten->monsterUnit->currStatus, MonsterStatus::Dead);
    EXPECT_FLOAT_EQ(swept->node()->localPosition().x, mp->currFloorSc->inX);
    EXPECT_FLOAT_EQ(beaten->node()->localPosition().x, mp->currFloorSc->outX);
    const int full = swept->monsterUnit->currHp;
    // Guards the check below: a monster that came in with 0 hp would pass it without being struck.
    ASSERT_GT(full, 0);
    // 0.2 s of round wait and 0.06 s to the blow.
    Wait(0.3f);
    EXPECT_EQ(swept->monsterUnit->currHp, 0);
    EXPECT_EQ(hero().currHp, hero().hp) << "the monster never struck";
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 2));
    // Long enough for a drop to have paid if there were one, so the unchanged gold means
    // something.
    Wait(2.5f);
    EXPECT_EQ(save().gold, gold - ConstCfg::CLEAN_COST) << "no drop from a swept monster";
    EXPECT_TRUE(mp->mCleanBtn->interactable());
    EXPECT_NEAR(BarX(), 0, 0.01);
}

TEST_F(RunFixture, GoingOnDescendsOneFloorWithTheHeroAtFullHp) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    // Needed for the full hp after the descent to prove anything; an unhurt hero would pass
    // without being healed.
    ASSERT_LT(hero().currHp, hero().hp) << "the fight should have hurt the hero";
    FloorSc* first = mp->currFloorSc;
    // Copied before the tap, because the descent makes the next floor the current one. The same
    // numbers must then appear in entry 0 and later in the monster that is fought.
    const std::vector<int> second = mp->nextFloorSc->currMnstSc->monsterUnit->getSaveDt();
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    EXPECT_FALSE(mp->mNextBtn->interactable()) << "a second tap must not drop two floors";
    // The floor, the sweep mark, the hero's hp and the record all change with the tap, before the
    // fall has played, so a save during the fall already holds the new floor.
    EXPECT_EQ(save().floorNum, 2);
    EXPECT_EQ(save().cleanMode, 0);
    EXPECT_EQ(hero().currHp, hero().hp);
    EXPECT_EQ(save().mapMstDts[0], second);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(first->mLeftFloor->localPosition().x, FloorSc::JUMP_FLOOR_P.x);
    EXPECT_NEAR(BarX(), 720, 0.01);
    EXPECT_FALSE(mp->inBattle());
    // The ledge's slide, the fall and the wait after it: then the next fight.
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 2));
    EXPECT_NEAR(mp->mAllFloor->localPosition().y, FloorSc::FLOOR_GAP, 0.01);
    EXPECT_EQ(mp->currFloorSc->orderNum, 2);
    EXPECT_EQ(monster().getSaveDt(), second);
    EXPECT_EQ(hero().currHp, hero().hp);
    // The hero's place on screen is where floor 2 now stands.
    EXPECT_NEAR(mp->currFloorSc->node()->position().y, mp->firstFloorP.y, 0.01);
}

TEST_F(RunFixture, EnteringAtFloorSevenShowsFloorsSixToTenWithFloorSixPassed) {
    SavedRunOn(save(), 7, {7, 95, 12, 3}, {9, 120, 20, 4});
    MapPanel* mp = Enter();
    EXPECT_EQ(FloorLabels(), (std::vector<std::string>{"第6层", "第7层", "第8层", "第9层", "第10层"}));
    EXPECT_NEAR(mp->mAllFloor->localPosition().y, 2400, 0.01);
    // A passed floor has no entry in the record, so its look is set on entry: the monster dead and
    // invisible, the ledge already slid aside.
    FloorSc* six = FloorNumbered(6);
    EXPECT_EQ(six->currMnstSc->monsterUnit->currStatus, MonsterStatus::Dead);
    EXPECT_FLOAT_EQ(six->currMnstSc->mBackIco->alpha(), 0);
    EXPECT_FLOAT_EQ(six->mLeftFloor->localPosition().x, FloorSc::JUMP_FLOOR_P.x);
    EXPECT_EQ(mp->currFloorSc, FloorNumbered(7));
    EXPECT_EQ(mp->nextFloorSc, FloorNumbered(8));
    // After the short wait the fight is on, and its monster must be the one saved for floor 7, not
    // a newly drawn one.
    Wait(0.1f);
    EXPECT_EQ(mp->monsterSc, FloorNumbered(7)->currMnstSc);
    EXPECT_EQ(monster().getSaveDt(), (std::vector<int>{7, 95, 12, 3}));
    EXPECT_EQ(monster().hp, 95);
    EXPECT_EQ(FloorNumbered(8)->currMnstSc->monsterUnit->getSaveDt(), (std::vector<int>{9, 120, 20, 4}));
    EXPECT_EQ(save().floorNum, 7);
    EXPECT_EQ(Label("topUI/gold/goldTxt"), "金币 80");
}

TEST_F(RunFixture, DescendingFromNineteenKeepsFloorTwentysMonsterInBothEntries) {
    SavedRunOn(save(), 19, {5, 900, 90, 40}, {6, 950, 95, 45});
    save().cleanMode = 1;  // floor 19 already won
    MapPanel* mp = Enter();
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 1; }, 2));
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    EXPECT_EQ(save().floorNum, 20);
    EXPECT_EQ(mp->currFloorSc->orderNum, 20);
    // There is no floor below 20, so the next floor falls back to the current one and both entries
    // of the record hold the same monster. It must stay so when the fight starts and writes the
    // record again.
    EXPECT_EQ(mp->nextFloorSc, mp->currFloorSc);
    EXPECT_EQ(save().mapMstDts[0], (std::vector<int>{6, 950, 95, 45}));
    EXPECT_EQ(save().mapMstDts[1], save().mapMstDts[0]);
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 2));
    EXPECT_EQ(save().mapMstDts[1], save().mapMstDts[0]);
    // The views numbered past the last floor are never shown.
    for (FloorSc* f : mp->floorScs)
        EXPECT_EQ(f->node()->activeSelf(), f->orderNum <= 20) << f->orderNum;
}

TEST_F(RunFixture, AWinOnFloorTwentyOpensTheResultAndNeverTheBar) {
    SavedRunOn(save(), 20, {5, 900, 90, 40}, {5, 900, 90, 40});
    // Entering a floor marked as won skips the fight, so the result opens straight away.
    save().cleanMode = 1;
    MapPanel* mp = Enter();
    ASSERT_TRUE(WaitUntil([&] { return Result().has_value(); }, 2));
    // An empty optional is not equal to true, so this holds for a win alone.
    EXPECT_EQ(Result(), true);
    EXPECT_FALSE(mp->inBattle());
    // Time enough for the bar to slide in if it were going to; it must still rest at 720.
    Wait(1);
    EXPECT_FLOAT_EQ(BarX(), 720);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(RunFixture, BothAtZeroIsAWinAndTheHeroAloneAtZeroIsALossThatCanBeRevived) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    // Both are put at zero between blows, so the end of the fight has to choose. The monster's
    // zero counts first, which gives a win and no result.
    hero().currHp = 0;
    monster().currHp = 0;
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 2));
    EXPECT_FALSE(Result());
    Wait(0.5f);
    EXPECT_NEAR(BarX(), 0, 0.01);

    // The second half needs an untouched run, so the fixture is started again and the panel
    // fetched anew.
    TearDown();
    SetUp();
    mp = NewRun();
    Wait(0.1f);
    hero().currHp = 0;
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }, 2));
    EXPECT_EQ(Result(), false);
    EXPECT_FLOAT_EQ(BarX(), 720);
    const std::vector<int> same = monster().getSaveDt();
    // Lowered so that the refill shows: Revive must bring this same monster back to its full hp
    // along with the hero, and restart the fight.
    monster().currHp = 1;
    mp->Revive();
    EXPECT_EQ(Tips(), std::vector<std::string>{"复活成功"});
    EXPECT_TRUE(mp->inBattle());
    EXPECT_EQ(hero().currHp, hero().hp);
    EXPECT_EQ(monster().currHp, monster().hp);
    EXPECT_EQ(monster().getSaveDt(), same);
}

TEST_F(RunFixture, APauseHoldsExactlyOneBlowEachTime) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    hero().hp = hero().currHp = 1000000;  // a long fight
    runtest::BlowCounter count;
    // Steps the engine one frame at a time instead of calling Wait, because the counter has to
    // sample the fighters after every step to see each blow.
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            engine().Step(kStep);
            count.Sample(hero(), monster());
        }
    };
    run(1.0f);
    // Shows that the counter does see blows; without it the unchanged counts during the pause
    // would prove nothing.
    ASSERT_GE(count.blows, 1);
    for (int pauseNo = 0; pauseNo < 2; ++pauseNo) {
        SCOPED_TRACE(pauseNo);
        mp->SetPause(true);
        run(0.75f);  // the blow in flight plays out
        // The chain sets this flag when it reaches its next step and finds the fight paused.
        // Lifting the pause must then resume that one held step.
        ASSERT_TRUE(mp->waitToNext);
        const int held = count.blows;
        const int heroHp = hero().currHp, monsterHp = monster().currHp;
        run(5.0f);
        EXPECT_EQ(count.blows, held);
        EXPECT_EQ(hero().currHp, heroHp);
        EXPECT_EQ(monster().currHp, monsterHp);
        EXPECT_TRUE(mp->inBattle());
        mp->SetPause(false);
        EXPECT_FALSE(mp->waitToNext);
        // One step follows at once (a blow, or the round's wait before one),
        // and the chain goes on at its own pace: never two blows in 0.7 s.
        run(0.69f);
        // Exactly one more blow within 0.69 s. None would mean the held step was lost, two that
        // the pause had left a second chain running.
        EXPECT_EQ(count.blows, held + 1);
        run(0.7f);
        // Over 1.39 s in all, the second blow may or may not have landed yet, so just the upper
        // limit is checked. The second round of the loop shows that repeated pauses do not add up.
        EXPECT_LE(count.blows, held + 2);
    }
}

TEST_F(RunFixture, FastSpeedWaitsForTheNextFightAndEveryFightEndsAtNormalSpeed) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    // Turned on between fights, the switch is remembered but the time scale stays at 1 until the
    // next fight begins.
    mp->SpeedUpTurnOn(true);
    EXPECT_FLOAT_EQ(timeScale(), 1) << "no fight in progress";
    ASSERT_TRUE(Tap("BattleEndUI/NextBtn"));
    Wait(0.5f);
    EXPECT_FLOAT_EQ(timeScale(), 1) << "the fall runs at normal speed";
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 2));
    EXPECT_FLOAT_EQ(timeScale(), 4);
    mp->SpeedUpTurnOn(false);
    EXPECT_FLOAT_EQ(timeScale(), 1) << "a switch during a fight acts at once";
    mp->SpeedUpTurnOn(true);
    EXPECT_FLOAT_EQ(timeScale(), 4);
    // The fight ends with the switch still on, yet the speed must drop to 1 for what follows it.
    ASSERT_TRUE(WaitUntil([&] { return !mp->inBattle(); }));
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(RunFixture, ReenteringThePanelKeepsTheFightersDistances) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    // Left and entered again without a new fixture, so the same fighters are set up twice.
    // Distances that were added to or flipped on each entry would no longer be the values below.
    mp->OnExit();
    Enter();
    EXPECT_EQ(mp->heroSc->atkMoveFront, 80);
    for (FloorSc* f : mp->floorScs)
        for (MonsterSc* m : {f->inMonsterSc, f->outMonsterSc}) {
            EXPECT_EQ(m->beAtkMoveBack, -20);
            EXPECT_EQ(m->atkMoveFront, -30);
        }
    EXPECT_EQ(mp->floorScs.size(), 5u) << "the floors are made once";
}

TEST_F(RunFixture, AResumedRunComesBackOnItsFloorWithItsMonstersAndTheBar) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    Wait(2.5f);
    const int gold = save().gold;
    // A copy, as are the gold and the name, because the restart replaces the record and the scene
    // they came from.
    const auto monsters = save().mapMstDts;
    const std::string name = Plain(mp->monsterSc->mNameTxt->text());
    Reboot();  // the app quits (and saves) mid-run and starts again

    ASSERT_EQ(save().currDiffNum, 1);
    // The start screen's start button continues the run in progress.
    ASSERT_TRUE(engine().events().TapPath("Canvas/UINormal/StartPanel/startGameBtn"));
    // The panel is fetched again, since the pointer from before the restart belongs to the scene
    // that is gone.
    mp = panel();
    EXPECT_TRUE(mp->node()->activeInHierarchy());
    EXPECT_FALSE(UIMgr::GU<StartPanel>()->node()->activeSelf());
    EXPECT_EQ(FloorLabels(), (std::vector<std::string>{"第1层", "第2层", "第3层", "第4层", "第5层"}));
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 1));
    EXPECT_EQ(save().floorNum, 1);
    EXPECT_EQ(save().mapMstDts, monsters);
    EXPECT_EQ(Plain(mp->monsterSc->mNameTxt->text()), name);
    // The beaten monster comes back with 0 hp and no fight starts, so the player stands at the
    // same choice as before quitting.
    EXPECT_EQ(monster().currHp, 0);
    EXPECT_FALSE(mp->inBattle());
    EXPECT_TRUE(mp->mNextBtn->interactable());
    // Longer than the 1.6 s a drop takes, so a second payment would have shown.
    Wait(3);
    EXPECT_EQ(save().gold, gold) << "no second drop";
    EXPECT_EQ(hero().currHp, hero().hp);
}

TEST_F(RunFixture, ADevouredMonsterStaysDevouredAcrossARestart) {
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    Wait(2.5f);
    ASSERT_NE(monster().rMnsterId, ConstCfg::CMN_MNSTR_ID);
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    // The devour has to finish before the restart, so that the emptied entry is what gets saved.
    Wait(1.2f);
    Reboot();
    mp = Enter();
    // The empty entry is read as devoured in an earlier session, a status apart from the Eeten set
    // while the devour plays. Both leave nothing to devour, as the tap below shows.
    EXPECT_EQ(mp->currFloorSc->currMnstSc->monsterUnit->currStatus, MonsterStatus::BeEatenBefore);
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 1));
    EXPECT_TRUE(save().mapMstDts[0].empty());
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    Wait(0.1f);
    EXPECT_EQ(Tips(), std::vector<std::string>{"无怪物可吞噬"});
}

}  // namespace

namespace {

TEST_F(RunFixture, DevouringTheStarGivingKindOpensTheStarChoiceAndAddsNoMonster) {
    // The floor is entered as won with 40 gold, so the bar opens without a fight and the price of
    // 30 leaves 10.
    SavedRunOn(save(), 3, {ConstCfg::CMN_MNSTR_ID, 200, 20, 5}, {5, 210, 22, 6}, 40);
    save().monsterObjIds = {5, 0, 0, 0, 0};
    save().starNums = {2, 0, 0, 0, 0};
    save().cleanMode = 1;
    MapPanel* mp = Enter();
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 2));
    ASSERT_TRUE(Tap("BattleEndUI/EatBtn"));
    EXPECT_EQ(save().gold, 10);
    // The dialog may not exist until it is first opened, so a missing node counts as closed.
    auto open = [] {
        vl::Node* d = UIMgr::Ins().dialogUI->Find("ChooseUpStarDlg");
        return d && d->activeInHierarchy();
    };
    // The maw plays (0.8 s), then 0.3 s later the choice opens.
    ASSERT_TRUE(WaitUntil(open, 2));
    EXPECT_EQ(save().monsterObjIds, (std::vector<int>{5, 0, 0, 0, 0}));
    EXPECT_EQ(mp->monsterSc->monsterUnit->currStatus, MonsterStatus::Eeten);
    EXPECT_FALSE(mp->mNextBtn->interactable()) << "until the star choice closes";
}

TEST_F(RunFixture, TappingTheStandingMonsterHoldsTheFightWhileItsDetailIsOpen) {
    MapPanel* mp = NewRun();
    Wait(0.1f);
    ASSERT_TRUE(engine().events().TapNode(mp->monsterSc->mBackIco->node()));
    EXPECT_TRUE(mp->Pause());
    vl::Node* dlg = UIMgr::Ins().dialogUI->Find("MonsterDetailDlg");
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->activeInHierarchy());
}

// A finger's quick double tap on 下一层 (60 ms apart), through input events
// as the window and the page send them: one floor down, and the second tap
// does not open the monster that slides in under the finger.
TEST_F(RunFixture, ADoubleTapOnGoingOnDescendsOnceAndOpensNothing) {
    // Settling runs on unscaled time, so the gap between two taps is measured the same whatever
    // the speed of the fight.
    engine().events().EnableSettling([this] { return engine().time().unscaledTime(); });
    MapPanel* mp = NewRun();
    ASSERT_TRUE(FightToEnd());
    ASSERT_TRUE(WaitUntil([&] { return BarX() < 0.01f; }, 3));
    Wait(0.5f);
    // Taken before the first tap, because the bar slides away after it. The second tap must hit
    // the same point on the screen, as a finger would.
    const vl::Vec2 at = mp->mNextBtn->node()->WorldRect().center;
    auto tap = [&] {
        engine().PushInput({vl::InputEvent::Kind::Down, at, 0});
        engine().PushInput({vl::InputEvent::Kind::Up, at, 0});
    };
    tap();
    // Two steps of 0.03 s make the 60 ms between the taps and let the first one be handled before
    // the second is queued.
    engine().Step(0.03f);
    engine().Step(0.03f);
    tap();
    // Checked after every step, so a dialog that opened and closed again within the 3 s would
    // still be caught.
    for (float t = 0; t < 3; t += kStep) {
        engine().Step(kStep);
        vl::Node* dlg = UIMgr::Ins().dialogUI->Find("MonsterDetailDlg");
        ASSERT_FALSE(dlg && dlg->activeInHierarchy()) << "opened " << t << " s after the second tap";
    }
    EXPECT_EQ(save().floorNum, 2);
    ASSERT_TRUE(WaitUntil([&] { return mp->inBattle(); }, 2)) << "the next fight starts";
}

}  // namespace
