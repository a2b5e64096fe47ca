/*
 * Plays a run of fights on the engine's clock as a chain of delayed calls. PlayRun sets up each
 * floor and then only advances the clock. RoundStart schedules NextAtk, which starts one blow; the
 * striker's AtkView schedules the following NextAtk, until a unit is out of HP and end_ is set.
 */
#include "clock_fight.h"

#include "config/cfg_mgr.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sequence.h"
#include "platform/tween.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"

namespace {
// A fight that has not ended after this much game time is a bug.
constexpr double kFightLimitSeconds = 3600;
constexpr float kLunge = 60;
}  // namespace

void LungeView::AtkView() {
    BattleUnit* u = mBattleUnit;
    vl::Node* n = node();
    // The current x is taken as the rest position the lunge returns to, so the node must stand
    // still when this is called.
    const float x = n->localPosition().x;
    vl::Sequence::Create()
        .Append(vl::Tween::LocalMoveX(n, x + facing * kLunge, 0.06f))
        .Append(vl::Tween::LocalMoveX(n, x, 0.2f));
    SomeUtils::WaitOneFrame([u] {
        u->AtkExe();
        u->AfterAtkExe();
    });
    // The wait covers the knock-back's pause and both its halves, with 0.1 s to spare, before the
    // next blow is asked for.
    SomeUtils::WaitTimeCall(BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1f, [this, u] {
        AtkEndView();
        if (u->mBattleCtrl) u->mBattleCtrl->NextAtk();
    });
}

void LungeView::BeAtkView(BeAtkType type) {
    if (type == BeAtkType::ReboundAtk) return;  // a tip only, no knock-back
    BattleUnit* u = mBattleUnit;
    vl::Node* n = node();
    const float x = n->localPosition().x;
    // The struck figure moves away from its opponent and back: the hero at -200, facing 1, goes to
    // -230; the monster at 200, facing -1, goes to 230.
    vl::Sequence::Create()
        .AppendInterval(BE_ATK_BACK_WAIT_TIME)
        .Append(vl::Tween::LocalMoveX(n, x - facing * kLunge / 2, BE_ATK_BACK_TIME / 2))
        .Append(vl::Tween::LocalMoveX(n, x, BE_ATK_BACK_TIME / 2))
        .OnComplete([u] { u->AtkEnd(); });
}

ClockFight::ClockFight(vl::Engine& engine, vl::Node* parent) : engine_(engine) {
    vl::Node* h = vl::Node::Create("BenchHero", parent);
    h->SetLocalPosition({-200, 0, 0});
    heroView_ = h->AddComponent<LungeView>();
    heroView_->facing = 1;
    vl::Node* m = vl::Node::Create("BenchMonster", parent);
    m->SetLocalPosition({200, 0, 0});
    monsterView_ = m->AddComponent<LungeView>();
    monsterView_->facing = -1;
    heroView_->mBattleUnit = &hero_;
    monsterView_->mBattleUnit = &monster_;
}

void ClockFight::PlayRun(int heroId, int floors, FightTally& tally) {
    SaveData::Ins().currHeroId = heroId;
    hero_.Init(heroView_);
    monster_.Init(monsterView_);
    const double t0 = engine_.time().time();
    const long f0 = engine_.time().frameCount();
    for (int floor = 1; floor <= floors; ++floor) {
        monster_.floorMnstrCfg = &CfgMgr::Ins().GetFloorCfg(floor);
        monster_.InitData(false);
        rounds_ = blows_ = 0;
        InitFloor();
        double spent = 0;
        // A fight that reaches the limit leaves end_ at None: it is tallied as a fight but not as
        // won, and the hero is not revived.
        while (end_ == End::None && spent < kFightLimitSeconds)
            spent += engine_.AdvanceToNextEvent(kFightLimitSeconds - spent);
        // The last knock-back plays out before the next floor.
        engine_.RunUntilIdle(10);
        ++tally.fights;
        tally.won += end_ == End::Won;
        tally.rounds += rounds_;
        tally.blows += blows_;
        tally.hpLeft += hero_.currHp;
        if (end_ == End::Lost) hero_.countData();  // revived
    }
    lastRunSeconds_ = engine_.time().time() - t0;
    lastRunSteps_ = engine_.time().frameCount() - f0;
}

void ClockFight::InitFloor() {
    end_ = End::None;
    hero_.beAtkUnit = &monster_;
    monster_.beAtkUnit = &hero_;
    hero_.BattleStart();
    monster_.BattleStart();
    RoundStart();
}

void ClockFight::RoundStart() {
    ++rounds_;
    monster_.InitRound();
    hero_.InitRound();
    roundI_ = 0;
    SomeUtils::WaitTimeCall(0.2f, [this] { NextAtk(); });
}

void ClockFight::NextAtk() {
    if (monster_.currHp <= 0) {
        end_ = End::Won;
        return;
    }
    if (hero_.currHp <= 0) {
        end_ = End::Lost;
        return;
    }
    // roundI_ counts the blows begun this round: 0 gives the hero's, 1 the monster's, 2 a new
    // round. The HP checks come first, so a killing second blow does not open another round.
    if (roundI_ >= 2) {
        RoundStart();
        return;
    }
    BattleUnit* attacker = roundI_ == 0 ? static_cast<BattleUnit*>(&hero_) : &monster_;
    ++roundI_;
    ++blows_;
    attacker->Attack();
}

void ClockFight::SkillView(const std::string&, std::function<void()> call) {
    // No skill animation is played, so the continuation runs at once.
    if (call) call();
}
