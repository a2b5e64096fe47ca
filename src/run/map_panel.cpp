/*
 * Runs the dungeon: lays out the floor column from the save data, plays each fight as a chain of
 * timed blows and carries out the choice made after a win. InitFloor sets up a fight, RoundStart
 * waits, and NextAtk makes one blow a call until battleEnd finds a unit down. A sweep or a drop
 * then leads, through its slides, back to InitFloor. Waits and slides that must not outlive the
 * run or the fight hang on runScope_ or on fightScope_ below it, and killing a scope drops
 * whatever is still pending there.
 */
#include "run/map_panel.h"

#include <algorithm>
#include <string>

#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "battleview/eat_eff_sc.h"
#include "battleview/fight_shake.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "battleview/tip_word_sc.h"
#include "config/const_cfg.h"
#include "config/the_utils.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "run/choose_wish_dlg.h"
#include "run/drop_item_sc.h"
#include "run/fight_observer.h"
#include "run/first_run_hints.h"
#include "run/floor_sc.h"
#include "run/pass_lvl_dlg.h"
#include "run/setting_dlg.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/hero_panel.h"
#include "screens/monster_detail_dlg.h"
#include "screens/start_panel.h"
#include "shell/currency.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

namespace {

// Fills in the first {0} only, so "(-{0}金币)" with 5 gives "(-5金币)"; a text without the mark comes
// back unchanged.
std::string FormatOne(std::string fmt, int value) {
    const auto at = fmt.find("{0}");
    if (at != std::string::npos) fmt.replace(at, 3, std::to_string(value));
    return fmt;
}

vl::Button* ButtonAt(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    return n ? n->GetComponent<vl::Button>() : nullptr;
}

vl::Text* TextAt(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    return n ? n->GetComponentInChildren<vl::Text>(true) : nullptr;
}

void SetLocalX(vl::Node* n, float x) {
    vl::Vec3 p = n->localPosition();
    p.x = x;
    n->SetLocalPosition(p);
}

void SetLocalY(vl::Node* n, float y) {
    vl::Vec3 p = n->localPosition();
    p.y = y;
    n->SetLocalPosition(p);
}

// The save entry of a floor's monster: empty once devoured.
std::vector<int> SaveEntryOf(const FloorSc* floor) {
    // The floor must already have a current monster view with its unit. The empty entry is what
    // FloorSc::LoadSaveDt turns back into a devoured monster, so the state survives a reload.
    const MonsterUnit& m = *floor->currMnstSc->monsterUnit;
    if (m.currStatus == MonsterStatus::Eeten || m.currStatus == MonsterStatus::BeEatenBefore)
        return {};
    return m.getSaveDt();
}

}  // namespace

// --- panel ---

void MapPanel::OnCreate() {
    BasePanel::OnCreate();
    mEatBtn = ButtonAt(node(), "BattleEndUI/EatBtn");
    mNextBtn = ButtonAt(node(), "BattleEndUI/NextBtn");
    mCleanBtn = ButtonAt(node(), "BattleEndUI/CleanBtn");
    goldTxt = TextAt(node(), "topUI/gold/goldTxt");
    if (mEatBtn)
        if (auto* t = mEatBtn->node()->GetComponentInChildren<vl::Text>(true))
            t->SetText(FormatOne("吞噬\n<size=25>(-{0}金币)</size>", ConstCfg::EAT_COST));
    if (mCleanBtn) {
        if (vl::Text* price = TextAt(mCleanBtn->node(), "priceTxt"))
            price->SetText(FormatOne("(-{0}金币)", ConstCfg::CLEAN_COST));
        cleanTitleTxt = TextAt(mCleanBtn->node(), "cleanTitleTxt");
    }
    timeScale = 1;
    runScope_ = vl::Node::Create("RunScope", node());
    // A child of the run scope: ending the run also ends the fight's waits, while ending a fight
    // leaves the run's slides and delays alone.
    fightScope_ = vl::Node::Create("FightScope", runScope_);
    runScope_->SetActive(false);
}

void MapPanel::OnActivate() {
    if (vl::Node* n = node()->Find("SkillTxt")) skillTxt = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("HeroPre")) heroSc = n->GetComponent<HeroSc>();
    mAllFloor = node()->Find("AllFloor");
    mBattleEndUI = node()->Find("BattleEndUI");
    if (vl::Node* n = node()->Find("EatEff")) eatEffSc = n->GetComponent<EatEffSc>();
    // The devour effect reports back through this call, and eatEffEnd then does the actual
    // devouring.
    if (eatEffSc) eatEffSc->call = [this] { eatEffEnd(); };
    if (vl::Node* n = node()->Find("Backdrop")) fightShake = n->GetComponent<FightShake>();
}

void MapPanel::initOnce() {
    // The views are built on the first entry and reused by later ones, which only renumber them.
    if (!floorScs.empty()) return;
    vl::Node* tpl = node()->Find("AllFloor/Floor");
    if (!tpl) {
        vl::Log::Error("MapPanel: the layout has no AllFloor/Floor");
        return;
    }
    // Four clones and the template itself make the five views.
    for (int i = 0; i < 4; ++i)
        if (auto* f = tpl->Clone(tpl->parent())->GetComponent<FloorSc>()) floorScs.push_back(f);
    if (auto* f = tpl->GetComponent<FloorSc>()) floorScs.push_back(f);
    // Read before any SetNum moves the template, since SetNum measures every floor's place from
    // this point.
    firstFloorP = tpl->localPosition();
}

void MapPanel::OnEnter() {
    BasePanel::OnEnter();
    GameSound::PlayMusic(Music::Run);
    initOnce();
    // Three views are the least the layout below can index: the floor above, the current one and
    // the next.
    if (floorScs.size() < 3 || !heroSc || !mAllFloor) return;
    mAllFloor->SetLocalPosition(vl::Vec3::Zero());
    SaveData& save = SaveData::Ins();
    const int F = save.floorNum;
    const int first = std::max(F, 1);
    for (std::size_t i = 0; i < floorScs.size(); ++i) floorScs[i]->SetNum(first + static_cast<int>(i));
    SortFloors(floorScs);
    currFloorSc = floorScs[0];
    nextFloorSc = floorScs[1];
    if (F > 1) {
        // The deepest view is reused as the floor above the hero. With F = 7 the views hold 7 to
        // 11; 11 becomes 6, the column rises 6 * 400 = 2400, and after the sort they read 6 to 10,
        // so the current floor is at index 1 and the next at index 2.
        floorScs.back()->SetNum(F - 1);
        SetLocalY(mAllFloor, FloorSc::FLOOR_GAP * static_cast<float>(F - 1));
        SortFloors(floorScs);
        currFloorSc = floorScs[1];
        nextFloorSc = floorScs[2];
        floorScs[0]->PassedFloor();
        currFloorSc->LoadSaveDt(save.mapMstDts[0]);
        nextFloorSc->LoadSaveDt(save.mapMstDts[1]);
    } else if (F == 0) {
        // Floor number 0 means a run that has not begun. InitFloor soon writes 1 over it, so the
        // starting gold is given and the count of beaten monsters cleared once a run, not on a
        // return to it.
        SetGold(ConstCfg::WISH_GOLD);
        beatenThisRun_ = 0;
    } else {
        currFloorSc->LoadSaveDt(save.mapMstDts[0]);
        nextFloorSc->LoadSaveDt(save.mapMstDts[1]);
    }
    updateGoldView();
    heroSc->InitData();
    saveMnstrId();
    // The wait belongs to the run, so leaving within that frame cancels the first fight.
    SomeUtils::WaitOneFrame(runScope_, [this] { waitFun(); });
}

void MapPanel::waitFun() {
    pause = false;
    waitToNext = false;
    // Has to come first: it sets monsterSc, and it runs the units' battle and round set-up, which
    // would otherwise follow the zero written to currHp below. The first check comes only after
    // ROUND_WAIT, so the zero is in place by then.
    InitFloor();
    if (SaveData::Ins().wishId != 0)
        if (auto* wish = UIMgr::GU<ChooseWishDlg>()) wish->LaunchWish();
    // The floor's monster was beaten before the run was left: the first
    // check of the fight ends it as a win and the choice bar comes back.
    if (BattleUnit::cleanMode() && monsterSc) {
        monsterSc->monsterUnit->currHp = 0;
        monsterSc->UpdateView();
    }
}

void MapPanel::OnExit() {
    if (fightShake) fightShake->Stop();
    speedRecover();
    // With no two units listed, a NextAtk that still arrives from elsewhere returns at its first
    // line.
    currRoundUnits.clear();
    // Finished later, the run's work would act on a run that no longer
    // exists or inside the one entered next: a blow landing, a drop paying
    // into the new run's gold, the star-up choice opening over the start
    // screen, floors of the old run numbered in the new one. The next entry
    // lays everything out again from the record.
    vl::Tween::KillTreeOf(runScope_);
    if (heroSc) heroSc->AtkEndView();
    if (monsterSc) monsterSc->AtkEndView();
    if (eatEffSc) eatEffSc->Rest();
    // A drop still in the air pays now if the run goes on later from the
    // record (back to the start screen), and never if the run has ended.
    DropItemSc::Recall(mAllFloor, SaveData::Ins().currDiffNum != 0);
    if (mBattleEndUI) {
        // The slide is stopped before the bar is put off screen, or it would go on pulling the bar
        // back into view.
        vl::Tween::KillTweensOf(mBattleEndUI);
        SetLocalX(mBattleEndUI, vl::Engine::kCanvasWidth);
    }
    BasePanel::OnExit();
}

void MapPanel::OnBtnClick() {
    BasePanel::OnBtnClick();
    if (!curClickBtn) return;
    const std::string& name = curClickBtn->name();
    if (name == "CleanBtn") {
        // The price is taken before anything changes, so a refusal for lack of gold leaves the bar
        // and the monster as they were.
        if (!EnoughGoldCut(ConstCfg::CLEAN_COST)) return;
        GameSound::Play(Sfx::Purchase);
        BattleUnit::SetCleanMode(true);
        closeEndUIBtn();
        if (monsterSc) monsterSc->Disappear(false);
        // The new fight starts when the slide ends, through FloorSc::addEnd and InitFloor.
        currFloorSc->CleanAddMonster();
        heroSc->FullHp();
    } else if (name == "NextBtn") {
        // Closed at once, so that a second tap during the slide cannot
        // drop the hero two floors; the next win opens them again.
        closeEndUIBtn();
        GameSound::Play(Sfx::Descent);
        // monsterSc still points to the beaten monster here; jumpFloor moves only the floor
        // pointers, and InitFloor picks the new opponent after the landing.
        if (monsterSc) monsterSc->Disappear(false);
        jumpFloor();
        battleEndUIOut();
        // Asked for after jumpFloor, which has by then put the new floor's number and monsters
        // into the save data.
        SaveData::Ins().SaveSoon();
    } else if (name == "EatBtn") {
        if (!monsterSc) return;
        MonsterUnit& m = *monsterSc->monsterUnit;
        if (m.currStatus == MonsterStatus::Eeten || m.currStatus == MonsterStatus::BeEatenBefore) {
            TipWordSc::Show("无怪物可吞噬");
            GameSound::Play(Sfx::Refused);
            return;
        }
        // The order of the two tests matters: EnoughGoldCut takes the gold, so it may run only
        // once the hero is known to be able to devour this monster.
        if (heroSc->heroUnit->AllowToEat(m.rMnsterId) && EnoughGoldCut(ConstCfg::EAT_COST)) {
            GameSound::Play(Sfx::Devour);
            // If the effect cannot play, its callback will not come, so the devouring is done at
            // once. Closing the buttons afterwards is still right, because eatEffEnd opens them
            // again only after a delay or through the star choice.
            if (!eatEffSc || !eatEffSc->Play(EatEffSc::EAT_NAME)) eatEffEnd();
            closeEndUIBtn();
        }
    } else if (name == "HeroPre") {
        if (auto* hp = UIMgr::GU<HeroPanel>()) hp->PopUp();
    } else if (name == "SettingIco") {
        if (auto* dlg = UIMgr::GU<SettingDlg>()) dlg->PopUp(std::any{});
    }
}

// --- battle controller ---

void MapPanel::InitFloor() {
    if (!currFloorSc || !heroSc) return;
    // One chain of blows at a time: whatever an earlier fight left is gone.
    endFight();
    monsterSc = currFloorSc->currMnstSc;
    HeroUnit* hero = heroSc->heroUnit.get();
    MonsterUnit* monster = monsterSc->monsterUnit.get();
    // Each unit is given its opponent before either BattleStart runs.
    hero->beAtkUnit = monster;
    monster->beAtkUnit = hero;
    if (fightShake) {
        // The scenery of this fight shakes with the wall behind it.
        vl::Node* f = currFloorSc->node();
        fightShake->SetFollowers({f->Find("LeftFloor"), f->Find("Ground"), f->Find("NumPlate"), f->Find("FloorNum"),
                                  monsterSc->mBackIco ? monsterSc->mBackIco->node() : nullptr,
                                  heroSc->mBackIco ? heroSc->mBackIco->node() : nullptr});
    }
    currRoundUnits.clear();
    // The order is fixed: roundI counts through it, so the hero strikes first, and battleEnd takes
    // index 0 as the hero and index 1 as the monster.
    currRoundUnits.push_back(hero);
    currRoundUnits.push_back(monster);
    hero->BattleStart();
    monster->BattleStart();
    SaveData::Ins().floorNum = currFloorSc->orderNum;
    saveMnstrId();
    // The run is written at each fight's start, each win and each choice
    // (a few hundred bytes): an app killed mid-run goes on from here, or
    // from a moment before it (see SaveSoon).
    SaveData::Ins().SaveSoon();
    isBattling = true;
    // The player's chosen speed applies only while a fight is on; battleEnd and speedRecover set
    // the engine back to 1.
    setEngineTimeScale(static_cast<float>(timeScale));
    if (FightObserver* o = UIMgr::Ins().links().fightObserver) o->FightStarted(*hero, *monster);
    FirstRunHints::Offer(FirstRunHints::Hint::Fight);
    FirstRunHints::Offer(FirstRunHints::Hint::Detail);
    RoundStart();
}

void MapPanel::RoundStart() {
    initRound();
    // Waits on the fight scope, so endFight can cancel a round that has not begun.
    SomeUtils::WaitTimeCall(fightScope_, ROUND_WAIT, [this] { NextAtk(); });
}

void MapPanel::endFight() {
    // Besides the round's wait, this drops a skill callback that SkillView has scheduled but not
    // yet run.
    vl::Tween::KillTreeOf(fightScope_);
}

void MapPanel::initRound() {
    if (currRoundUnits.size() == 2) {
        currRoundUnits[1]->InitRound();
        currRoundUnits[0]->InitRound();
    }
    roundI = 0;
}

// One step of the fight. The checks run in this order: an end is found even while paused, a pause
// holds back both blows and new rounds, and only then is a finished round followed by the next. So
// roundI 0 is the hero's blow, 1 the monster's, and a call at 2 starts a new round.
void MapPanel::NextAtk() {
    if (currRoundUnits.size() != 2) return;
    if (battleEnd()) {
        isBattling = false;
        setEngineTimeScale(1);
        endFight();
        return;
    }
    if (pause) {
        // Remembers the step that was held back, for SetPause(false) to take.
        waitToNext = true;
        return;
    }
    if (roundI >= 2) {
        RoundStart();
        return;
    }
    currRoundUnits[static_cast<std::size_t>(roundI)]->Attack();
    // The index moves only after Attack returns; a NextAtk called from inside Attack would let the
    // same unit strike again.
    roundI += 1;
}

// More than a question: finding an end also tells the observer, counts the win and opens the
// choice bar or the result dialog. NextAtk therefore ends the fight as soon as it returns true, as
// a second call would repeat all of that.
bool MapPanel::battleEnd() {
    if (currRoundUnits.size() != 2) return false;
    BattleUnit* hero = currRoundUnits[0];
    BattleUnit* monster = currRoundUnits[1];
    // The monster is tested first, so when both are down the hero wins.
    if (monster->currHp <= 0) {
        if (FightObserver* o = UIMgr::Ins().links().fightObserver) o->FightEnded(true);
        ++beatenThisRun_;
        setEngineTimeScale(1);
        // On floor MAX_LVL_NUM a win opens the result dialog in place of the three choices.
        if (SaveData::Ins().floorNum != TheUtils::MAX_LVL_NUM) {
            if (mBattleEndUI)
                vl::Tween::LocalMoveX(mBattleEndUI, 0, END_UI_IN_TIME).SetEase(vl::Ease::OutExpo);
            // Clean mode tells a floor's first kill from a swept one, so it is read before the
            // next line turns it on. It stays on until jumpFloor, and later wins on this floor do
            // not bring up the wish pool.
            if (!BattleUnit::cleanMode()) currFloorSc->FirstKill();
            BattleUnit::SetCleanMode(true);
            openEndUIBtn();
            SaveData::Ins().SaveSoon();
        } else if (auto* dlg = UIMgr::GU<PassLvlDlg>()) {
            dlg->PopUp(true);
        }
        return true;
    }
    if (hero->currHp <= 0) {
        if (FightObserver* o = UIMgr::Ins().links().fightObserver) o->FightEnded(false);
        if (auto* dlg = UIMgr::GU<PassLvlDlg>()) dlg->PopUp(false);
        return true;
    }
    return false;
}

void MapPanel::SetPause(bool value) {
    // A pause does not stop waits already running; it only keeps NextAtk from acting when they
    // end.
    pause = value;
    if (!pause && waitToNext) {
        waitToNext = false;
        NextAtk();
    }
}

void MapPanel::SkillView(const std::string& _name, std::function<void()> call) {
    if (!skillTxt) {
        // Without a banner the callback still runs, so whatever waits on it is not held up.
        if (call) call();
        return;
    }
    skillTxt->SetText(_name);
    vl::Node* banner = skillTxt->node();
    const float width = banner->size().x;
    // The banner moves right by its own width and later left by the same amount: 300 wide, it goes
    // from x to x + 300 and back to x.
    vl::Tween::LocalMoveX(banner, banner->localPosition().x + width, 0.2f)
        .SetEase(vl::Ease::OutExpo)
        .OnComplete([this, banner, width, call = std::move(call)] {
            // The callback dies with the fight, but the banner's way out waits on the banner
            // itself, so it still slides away when the fight ends first.
            SomeUtils::WaitTimeCall(fightScope_, 1.0f, call);
            SomeUtils::WaitTimeCall(banner, 1.5f, [banner, width] {
                vl::Tween::LocalMoveX(banner, banner->localPosition().x - width, 0.1f);
            });
        });
}

void MapPanel::SpeedUpTurnOn(bool isUp) {
    // Between fights the choice is only remembered, and InitFloor applies it at the next start.
    timeScale = isUp ? FAST_SPEED : 1;
    if (isBattling) setEngineTimeScale(static_cast<float>(timeScale));
}

void MapPanel::speedRecover() {
    isBattling = false;
    setEngineTimeScale(1);
}

// The fight starts over rather than going on: both sides are healed first, then InitFloor clears
// the old chain and runs the battle set-up anew.
void MapPanel::Revive() {
    TipWordSc::Show("复活成功");
    heroSc->FullHp();
    if (monsterSc) monsterSc->FullHp();
    InitFloor();
}

void MapPanel::setEngineTimeScale(float s) const {
    if (vl::Engine* e = node()->engine()) e->time().SetTimeScale(s);
}

// --- floors ---

void MapPanel::jumpFloor() {
    // The ledge is about to slide: it must slide from its rest place.
    if (fightShake) fightShake->Stop();
    RecoerMstrRdCfg();
    // Called while currFloorSc is still the floor being left. The slide goes on after this method
    // returns, then leads to Fall, fallEnd and InitFloor.
    currFloorSc->JumpFloor();
    currFloorSc = nextFloorSc;
    // The last floor has no next one; nextFloorSc then stays on the current floor, which keeps it
    // valid for saveMnstrId. Elsewhere the next floor is the following entry, which relies on
    // floorScs being sorted.
    if (currFloorSc->orderNum != TheUtils::LAST_FLOOR_NUM) {
        auto it = std::find(floorScs.begin(), floorScs.end(), currFloorSc);
        if (it != floorScs.end() && it + 1 != floorScs.end()) nextFloorSc = *(it + 1);
    }
    heroSc->FullHp();
    // Turned off so that the first win on the new floor counts as its first kill.
    BattleUnit::SetCleanMode(false);
    // Counted now and not on landing, so a run left during the slide or the fall goes on from the
    // new floor.
    SaveData::Ins().floorNum += 1;
    saveMnstrId();
}

void MapPanel::Fall() {
    if (!mAllFloor) return;
    vl::Tween::LocalMoveY(mAllFloor, mAllFloor->localPosition().y + FloorSc::FLOOR_GAP, FALL_TIME)
        .SetEase(vl::Ease::InExpo)
        .SetOwner(runScope_)
        .OnComplete([this] { fallEnd(); });
}

float MapPanel::screenTop() {
    return vl::Engine::kCanvasHeight / 2;
}

void MapPanel::fallEnd() {
    FloorSc* top = floorScs.front();
    // The top view is reused only once it has left the screen: views 1 to 5 become 2 to 6, and the
    // sort moves the renumbered one to the back. Past the last floor SetNum hides the view but
    // keeps the rising number, so the order still holds.
    if (top->node()->position().y > screenTop()) {
        top->SetNum(floorScs.back()->orderNum + 1);
        SortFloors(floorScs);
    }
    SomeUtils::WaitTimeCall(runScope_, AFTER_FALL_WAIT, [this] { InitFloor(); });
}

void MapPanel::saveMnstrId() {
    if (!currFloorSc || !nextFloorSc) return;
    SaveData& save = SaveData::Ins();
    // Entry 0 is the current floor and entry 1 the next, the order in which OnEnter reads them
    // back.
    save.mapMstDts[0] = SaveEntryOf(currFloorSc);
    save.mapMstDts[1] = SaveEntryOf(nextFloorSc);
}

void MapPanel::RecoerMstrRdCfg() {
    // A wish that changed nothing (the devoured kinds, with none devoured)
    // ends here too, so that it cannot wake up on a later floor.
    SaveData::Ins().wishId = 0;
    // The button's title doubles as a flag: the plain text means there are no changed odds to
    // restore. Putting it back at the end makes a second call stop here.
    if (!cleanTitleTxt || cleanTitleTxt->text() == CLEAN_BTN_TXT) return;
    if (auto* wish = UIMgr::GU<ChooseWishDlg>()) wish->RestoreProbs();
    cleanTitleTxt->SetText(CLEAN_BTN_TXT);
}

// --- gold and choices ---

int MapPanel::gold() const {
    return SaveData::Ins().gold;
}

void MapPanel::SetGold(int value) {
    SaveData::Ins().gold = value;
    updateGoldView();
}

void MapPanel::updateGoldView() {
    if (goldTxt) goldTxt->SetText("金币 " + std::to_string(gold()));
}

bool MapPanel::EnoughGoldCut(int num) {
    // An empty result means the price cannot be paid; the gold is then left untouched and the
    // player is told.
    std::optional<int> left = Currency::Debit(gold(), num);
    if (!left) {
        TipWordSc::Show("金币不足");
        GameSound::Play(Sfx::Refused);
        return false;
    }
    SetGold(*left);
    return true;
}

void MapPanel::setEndUIBtns(bool on) {
    for (vl::Button* b : {mEatBtn, mNextBtn, mCleanBtn}) {
        if (!b) continue;
        b->SetInteractable(on);
        // A closed choice is dimmed so the player sees it will not answer.
        if (auto* img = b->node()->GetComponent<vl::Image>()) img->SetAlpha(on ? 1.0f : 0.5f);
    }
}

void MapPanel::openEndUIBtn() {
    setEndUIBtns(true);
    FirstRunHints::Offer(FirstRunHints::Hint::Choices);
}

void MapPanel::closeEndUIBtn() {
    setEndUIBtns(false);
}

void MapPanel::battleEndUIOut() {
    if (mBattleEndUI)
        vl::Tween::LocalMoveX(mBattleEndUI, vl::Engine::kCanvasWidth, END_UI_OUT_TIME)
            .SetEase(vl::Ease::OutExpo);
}

void MapPanel::eatEffEnd() {
    if (eatEffSc) eatEffSc->Play(EatEffSc::DISAPPEAR_NAME);
    if (!monsterSc) return;
    const MonsterUnit& m = *monsterSc->monsterUnit;
    const std::string name = m.MnstrName();
    // A common monster is not added to the hero; it opens the choice of which devoured monster
    // gains a star. Any other kind joins the hero at once, and the buttons open after 1.5 seconds.
    // Both delays belong to the run, so leaving it cancels them.
    if (m.rMnsterId == ConstCfg::CMN_MNSTR_ID) {
        SomeUtils::WaitTimeCall(runScope_, 0.3f, [] {
            // The choice enables the buttons again when it closes.
            if (auto* dlg = UIMgr::GU<ChooseUpStarDlg>()) dlg->PopUp(std::any{});
        });
    } else {
        heroSc->heroUnit->AddMonster(m.rMnsterId);
        SomeUtils::WaitTimeCall(runScope_, 1.5f, [this] { openEndUIBtn(); });
    }
    monsterSc->BeEaten();
    // A common monster's star is written once it is chosen (ChooseUpStarDlg).
    if (m.rMnsterId != ConstCfg::CMN_MNSTR_ID) SaveData::Ins().SaveSoon();
    TipWordSc::Show("已吞噬<" + name + ">", 1.3f);
}
