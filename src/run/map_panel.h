#pragma once
// The run panel: the full screen of a run and the battle controller.
//
// It holds the hero's view, the column of five floor views (recycled as the
// hero descends), the bar of choices after a won fight, the gold label and a
// skill banner. A fight is a chain of blows it drives: each round waits
// 0.2 s of game time, then the hero strikes, then the monster; every view
// hands back through NextAtk() when its blow has played out, and the end of
// the fight is checked before every blow. Fights run at the chosen speed
// (engine time scale 1 or 4); everything between fights runs at 1.
//
// Other screens reach it through UIMgr::GU<MapPanel>(): heroSc (the run's
// hero), Pause / SetPause (the hero panel, the settings and the monster
// detail hold the blows while open), inBattle, SpeedUpTurnOn, Revive, gold.
//
// It opens the screens of a run itself: the result (PassLvlDlg), the
// settings (SettingDlg), the wishes (ChooseWishDlg), the hero panel
// (HeroPanel) and the star-up choice (ChooseUpStarDlg).

#include <functional>
#include <string>
#include <vector>

#include "battle/i_battle_ctrl.h"
#include "platform/math_types.h"
#include "ui/base_panel.h"

class BattleUnit;
class EatEffSc;
class FightShake;
class FloorSc;
class HeroSc;
class MonsterSc;

namespace vl {
class Node;
class Text;
}  // namespace vl

class MapPanel : public vl::ComponentOf<MapPanel, BasePanel>, public IBattleCtrl {
  public:
    static constexpr const char* kPanelName = "MapPanel";
    static inline const std::string CLEAN_BTN_TXT = "扫荡";
    // Game seconds: the wait before each round, the choice bar's slides, the
    // fall to the next floor and the wait after it.
    static constexpr float ROUND_WAIT = 0.2f;
    static constexpr float END_UI_IN_TIME = 0.4f;
    static constexpr float END_UI_OUT_TIME = 0.2f;
    static constexpr float FALL_TIME = 0.5f;
    static constexpr float AFTER_FALL_WAIT = 0.5f;
    static constexpr int FAST_SPEED = 4;

    MapPanel() = default;
    MapPanel(const MapPanel& o) : vl::ComponentOf<MapPanel, BasePanel>(o), IBattleCtrl(o) {}

    // The hero's view (child "HeroPre"); its heroUnit is the run's hero.
    HeroSc* heroSc = nullptr;
    // The monster view of the fight in progress.
    MonsterSc* monsterSc = nullptr;
    // The attackers of the current fight in striking order: hero, then monster.
    std::vector<BattleUnit*> currRoundUnits;
    vl::Text* skillTxt = nullptr;
    // The five floor views, sorted by floor number.
    std::vector<FloorSc*> floorScs;
    vl::Node* mAllFloor = nullptr;
    vl::Node* mBattleEndUI = nullptr;
    EatEffSc* eatEffSc = nullptr;
    // The wall behind the fight, which shakes on a critical and a kill.
    FightShake* fightShake = nullptr;
    vl::Button* mEatBtn = nullptr;
    vl::Button* mNextBtn = nullptr;
    vl::Button* mCleanBtn = nullptr;
    vl::Text* cleanTitleTxt = nullptr;
    vl::Text* goldTxt = nullptr;
    int timeScale = 1;
    // Where the template floor view stands: the place of floor 1.
    vl::Vec3 firstFloorP;
    FloorSc* currFloorSc = nullptr;
    FloorSc* nextFloorSc = nullptr;
    int roundI = 0;
    // Blows are held while true; a blow that came due meanwhile waits in waitToNext.
    bool pause = false;
    bool waitToNext = false;

    bool Pause() const { return pause; }
    // false releases the hold and performs a held blow at once.
    void SetPause(bool value);
    bool inBattle() const { return isBattling; }
    // Monsters beaten since this run began (or, for a run continued after
    // the app was closed, since it was continued: the count is not saved).
    static int BeatenThisRun() { return beatenThisRun_; }

    // --- panel ---
    void OnCreate() override;
    void OnActivate() override;
    // Shows the panel and sets up the run from the save record.
    void OnEnter() override;
    // The run is left: the choice bar goes off to the right at once, a fight
    // still going stops where it is (the next entry starts it again from the
    // record), everything the run had still to do is dropped (see runScope)
    // and the panel hides.
    void OnExit() override;
    void OnBtnClick() override;

    // --- battle controller ---
    void NextAtk() override;
    void SkillView(const std::string& _name, std::function<void()> call) override;
    void updateSkillView() {}
    void InitFloor() override;
    void BattleOver() override {}
    const vl::Node* fightScope() const override { return fightScope_; }
    const vl::Node* runScope() const override { return runScope_; }
    void SpeedUpTurnOn(bool isUp = false);
    void speedRecover();
    // After a death: both back to full HP, the same fight again.
    void Revive();

    // --- floors ---
    void jumpFloor();
    void Fall();
    void fallEnd();
    // The current and next floors' monsters into the save record.
    void saveMnstrId();
    // Ends the current floor's wish: the monster group as it was, the sweep
    // button's title back to "扫荡", no wish in the record.
    void RecoerMstrRdCfg();

    // --- gold and choices ---
    int gold() const;
    void SetGold(int value);
    void updateGoldView();
    // Takes `num` gold, or says "金币不足" and takes nothing.
    bool EnoughGoldCut(int num);
    void openEndUIBtn();
    void closeEndUIBtn();
    void battleEndUIOut();
    void eatEffEnd();

  protected:
    bool isBattling = false;
    static inline int beatenThisRun_ = 0;

  private:
    // Every piece of delayed work the run starts is owned by runScope_ (the
    // fall to the next floor, a sweep's slide, the star-up call, the choices
    // coming back after a devour), and that of the fight in progress by
    // fightScope_ below it (rounds, blows). A fight that ends or is replaced
    // kills what fightScope_ owns; leaving the panel (back to the start
    // screen, giving up, taking the result) kills both, so nothing of a run
    // acts after it or inside the one entered next. Two plain inactive
    // nodes: nothing draws or taps them.
    vl::Node* runScope_ = nullptr;
    vl::Node* fightScope_ = nullptr;
    void endFight();

    void initOnce();
    void waitFun();
    void RoundStart();
    void initRound();
    bool battleEnd();
    void setEndUIBtns(bool on);
    void setEngineTimeScale(float s) const;
    // The screen's top in canvas units: a floor view above it has left the screen.
    static float screenTop();
};
