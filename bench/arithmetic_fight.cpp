/*
 * Replays one recorded fight with two battle units wired straight to each other. Play loads the
 * recorded numbers, installs this object as the roll source and loops over rounds, while the
 * units' chance rolls come back through Draw, which reads the record's draws in order.
 */
#include "arithmetic_fight.h"

#include "shell/save_data.h"

namespace {
// No recorded fight lasts this long; one that would is reported as a
// disagreement instead of looping.
constexpr long kMaxRounds = 1000000;
}  // namespace

ArithmeticFight::ArithmeticFight() {
    hero_.battleSc = &heroView_;
    hero_.heroSc = &heroView_;
    monster_.battleSc = &monsterView_;
    monster_.monsterSc = &monsterView_;
    heroView_.mBattleUnit = &hero_;
    monsterView_.mBattleUnit = &monster_;
    hero_.beAtkUnit = &monster_;
    hero_.monsterUnit = &monster_;
    monster_.beAtkUnit = &hero_;
    monster_.heroUnit = &hero_;
}

float ArithmeticFight::Draw() {
    if (next_ < tape_->size()) return (*tape_)[next_++];
    ranOut_ = true;
    return 1.0f;
}

ArithmeticFight::Outcome ArithmeticFight::Play(const FightRecord& r) {
    hero_.atkPoint = r.heroAtk;
    hero_.defPoint = r.heroDef;
    hero_.hp = r.heroHp;
    hero_.currHp = r.heroCurrHp;
    hero_.criticalRate = r.criticalRate;
    hero_.reboundRate = r.reboundRate;
    hero_.dodgeRate = r.dodgeRate;
    hero_.suckBlookRate = r.suckBloodRate;
    hero_.restoreHpRate = r.restoreHpRate;
    monster_.atkPoint = r.monsterAtk;
    monster_.defPoint = r.monsterDef;
    monster_.hp = r.monsterHp;
    monster_.currHp = r.monsterCurrHp;
    SaveData::Ins().cleanMode = r.sweep ? 1 : 0;
    // tape_ points into r and stays set after the return, so Draw may be called only while r
    // lives.
    tape_ = &r.draws;
    next_ = 0;
    ranOut_ = false;
    battle_math::SetRollSource(this);

    Outcome o;
    BattleUnit* order[2] = {&hero_, &monster_};
    bool over = false;
    while (!over && o.rounds < kMaxRounds) {
        ++o.rounds;
        monster_.InitRound();
        hero_.InitRound();
        // The third pass, i == 2, strikes no blow: it only repeats the end check after the
        // monster's blow. The monster is checked first, so the hero wins if both are at 0.
        for (int i = 0;; ++i) {
            if (monster_.currHp <= 0) {
                o.heroWon = over = true;
                break;
            }
            if (hero_.currHp <= 0) {
                over = true;
                break;
            }
            if (i == 2) break;
            ++o.blows;
            BattleUnit* u = order[i];
            u->Attack();
            u->AtkExe();
            u->AfterAtkExe();
        }
    }
    battle_math::SetRollSource(nullptr);
    o.heroHpLeft = hero_.currHp;
    o.monsterHpLeft = monster_.currHp;
    // A draw left over or one too many fails the match, as does stopping at kMaxRounds.
    o.drawsMatched = over && !ranOut_ && next_ == r.draws.size();
    return o;
}
