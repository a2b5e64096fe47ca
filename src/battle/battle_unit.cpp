/*
 * Carries out the steps of a blow that both kinds of combatant share, and keeps the view in step.
 * Attack marks the blow and starts the view's sequence, AtkExe sends the strength to the
 * opponent's BeAttack, and AtkEnd closes it, with the fall if no HP is left. The view may be null,
 * and the numbers still change then.
 */
#include "battle/battle_unit.h"

#include <algorithm>
#include <limits>

#include "battle/battle_math.h"
#include "battle/skill_obj.h"
#include "battleview/battle_sc.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

BattleUnit::BattleUnit() = default;
BattleUnit::~BattleUnit() = default;

bool BattleUnit::cleanMode() {
    return SaveData::Ins().cleanMode != 0;
}

void BattleUnit::SetCleanMode(bool on) {
    SaveData::Ins().cleanMode = on ? 1 : 0;
}

float BattleUnit::currHpRate() const {
    // Also keeps the division below from a zero hp.
    if (hp <= 0) return 0.0f;
    return static_cast<float>(currHp) / static_cast<float>(hp);
}

void BattleUnit::ResetAddDt() {
    addDpRate = 0;
    addApRate = 0;
    addHpRate = 0;
    addHpNum = 0;
    addApNum = 0;
    addDpNum = 0;
}

void BattleUnit::Init(BattleSc* _battleSc) {
    battleSc = _battleSc;
    const auto& provide = UIMgr::Ins().links().battleCtrl;
    mBattleCtrl = provide ? provide() : nullptr;
    UpdateView();
}

void BattleUnit::CountBasicProp() {
    using battle_math::TruncToInt;
    // With attack 100, a flat 20 and a rate of 0.25 this gives 1.25 x 120 = 150. The result
    // replaces atkPoint, so a second call without fresh base numbers would add the bonuses again.
    atkPoint = TruncToInt((1 + addApRate) * (static_cast<double>(atkPoint) + addApNum));
    defPoint = TruncToInt((1 + addDpRate) * (static_cast<double>(defPoint) + addDpNum));
    atkPoint = std::max(atkPoint, 0);
    defPoint = std::max(defPoint, 0);
}

void BattleUnit::BattleStart() {}

void BattleUnit::UpdateView() {
    if (battleSc) battleSc->UpdateView();
}

void BattleUnit::Attack() {
    haveAtked = true;
    if (battleSc) battleSc->AtkView();
}

void BattleUnit::AtkExe() {
    if (beAtkUnit) beAtkUnit->BeAttack(atkPoint, BeAtkType::NormalAtk);
}

void BattleUnit::AfterAtkExe() {}

void BattleUnit::BeAttack(int num, BeAtkType type) {
    // In 64 bits: a sweep blow against a negative defence must not wrap.
    const long long damage = std::max(0LL, static_cast<long long>(num) - defPoint);
    currAtkNum = static_cast<int>(std::min<long long>(damage, std::numeric_limits<int>::max()));
    // A blow of 30 against defence 5 with 10 HP left stores 25 in currAtkNum and leaves currHp at
    // 0.
    currHp = static_cast<int>(std::max(0LL, static_cast<long long>(currHp) - currAtkNum));
    UpdateView();
    if (battleSc) battleSc->BeAtkView(type);
}

void BattleUnit::InitRound() {
    haveAtked = false;
    currSkill.reset();
}

void BattleUnit::AtkEnd() {
    if (!battleSc) return;
    battleSc->AtkEndView();
    if (currHp <= 0) battleSc->DieView();
}

