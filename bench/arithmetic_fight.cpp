#include "arithmetic_fight.h"

#include "config/cfg_mgr.h"
#include "shell/save_data.h"

ArithmeticFight::ArithmeticFight() {
    heroView_.mBattleUnit = &hero_;
    monsterView_.mBattleUnit = &monster_;
}

void ArithmeticFight::PlayRun(int heroId, int floors, FightTally& tally) {
    SaveData::Ins().currHeroId = heroId;
    hero_.Init(&heroView_);
    monster_.Init(&monsterView_);
    for (int floor = 1; floor <= floors; ++floor) {
        monster_.floorMnstrCfg = &CfgMgr::Ins().GetFloorCfg(floor);
        monster_.InitData(false);
        long rounds = 0, blows = 0;
        const bool won = Fight(rounds, blows);
        ++tally.fights;
        tally.won += won;
        tally.rounds += rounds;
        tally.blows += blows;
        tally.hpLeft += hero_.currHp;
        if (!won) hero_.countData();  // revived
    }
}

bool ArithmeticFight::Fight(long& rounds, long& blows) {
    hero_.beAtkUnit = &monster_;
    monster_.beAtkUnit = &hero_;
    hero_.BattleStart();
    monster_.BattleStart();
    for (;;) {
        ++rounds;
        monster_.InitRound();
        hero_.InitRound();
        // The end is checked before each blow and before the next round.
        for (int i = 0; i < 3; ++i) {
            if (monster_.currHp <= 0) return true;
            if (hero_.currHp <= 0) return false;
            if (i == 2) break;
            ++blows;
            if (i == 0)
                Blow(hero_, heroView_, monster_, monsterView_);
            else
                Blow(monster_, monsterView_, hero_, heroView_);
        }
    }
}

void ArithmeticFight::Blow(BattleUnit& attacker, ImmediateView& view, BattleUnit& target,
                           ImmediateView& targetView) {
    view.struck = false;
    targetView.knockedBack = false;
    attacker.Attack();
    if (!view.struck) return;
    attacker.AtkExe();
    attacker.AfterAtkExe();
    if (targetView.knockedBack) target.AtkEnd();
    view.AtkEndView();
}

void ArithmeticFight::SkillView(const std::string&, std::function<void()> call) {
    if (call) call();
}
