/*
 * Collects one FightRecord per fight while the game plays. FightStarted appends a record and opens
 * it, Draw adds each roll to it, and FightEnded fills in the outcome and closes it.
 */
#include "fight_recorder.h"

#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "platform/random.h"

FightRecorder::FightRecorder() {
    battle_math::SetRollSource(this);
}

FightRecorder::~FightRecorder() {
    battle_math::SetRollSource(nullptr);
}

void FightRecorder::FightStarted(const HeroUnit& hero, const MonsterUnit& monster) {
    FightRecord r;
    r.heroAtk = hero.atkPoint;
    r.heroDef = hero.defPoint;
    r.heroHp = hero.hp;
    r.heroCurrHp = hero.currHp;
    r.criticalRate = hero.criticalRate;
    r.reboundRate = hero.reboundRate;
    r.dodgeRate = hero.dodgeRate;
    r.suckBloodRate = hero.suckBlookRate;
    r.restoreHpRate = hero.restoreHpRate;
    r.monsterAtk = monster.atkPoint;
    r.monsterDef = monster.defPoint;
    r.monsterHp = monster.hp;
    r.monsterCurrHp = monster.currHp;
    r.sweep = BattleUnit::cleanMode();
    fights_.push_back(std::move(r));
    // FightEnded reads the HP left through these pointers, so both units must live until then.
    hero_ = &hero;
    monster_ = &monster;
    open_ = true;
}

void FightRecorder::FightEnded(bool heroWon) {
    // An end without an open fight is ignored. A fight replaced by a new start keeps ended false,
    // since only the last record is filled in.
    if (!open_) return;
    FightRecord& r = fights_.back();
    r.ended = true;
    r.heroWon = heroWon;
    r.heroHpLeft = hero_->currHp;
    r.monsterHpLeft = monster_->currHp;
    open_ = false;
}

float FightRecorder::Draw() {
    // Exactly the draw battle_math::Roll makes without a source.
    const float v = vl::Random::Range(0.0f, 1.0f);
    if (open_)
        fights_.back().draws.push_back(v);
    else
        ++strayDraws_;
    return v;
}
