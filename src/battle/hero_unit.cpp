/*
 * Builds the hero's numbers from its table row, devoured monsters, skills and talents, then
 * applies them in a fight. Init and ResetData rebuild the slots first and the numbers second,
 * since countData reads the slots; AddMonster changes a slot and recounts. Positive skill values
 * are summed into the hero at each recount, while negative ones wait for BattleStart, which puts
 * them on the opponent. During a blow, AtkExe must come before AfterAtkExe, because the healing is
 * taken from the damage the opponent last recorded.
 */
#include "battle/hero_unit.h"

#include <algorithm>

#include "battle/battle_math.h"
#include "battle/i_battle_ctrl.h"
#include "battle/monster_obj.h"
#include "battle/monster_unit.h"
#include "battle/skill_obj.h"
#include "battle/skill_type.h"
#include "battleview/battle_sc.h"
#include "battleview/tip_word_sc.h"
#include "config/cfg_mgr.h"
#include "config/const_cfg.h"
#include "platform/log.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"

using battle_math::Roll;
using battle_math::TruncToInt;

namespace {

// currHp + heal, kept within 0..hp.
int Healed(int currHp, int heal, int hp) {
    // Added in 64 bits so that a large heal cannot overflow before the clamp. The upper bound is
    // held at 0 or more because std::clamp needs its bounds in order.
    const long long v = static_cast<long long>(currHp) + heal;
    return static_cast<int>(std::clamp<long long>(v, 0, std::max(hp, 0)));
}

// Adds one pair's value to the additions of `u` (the codes that exist on
// both sides of a fight). False for codes that only the hero has.
bool AddToAdditions(BattleUnit& u, SkillType type, double num) {
    switch (type) {
        case SkillType::HpNum:
            // Flat values are truncated pair by pair, before they are summed: two pairs of 1.5 add
            // 2, not 3. Rates are summed as they are.
            u.addHpNum += TruncToInt(num);
            return true;
        case SkillType::ApNum:
            u.addApNum += TruncToInt(num);
            return true;
        case SkillType::DpNum:
            u.addDpNum += TruncToInt(num);
            return true;
        case SkillType::HpRate:
            u.addHpRate += num;
            return true;
        case SkillType::ApRate:
            u.addApRate += num;
            return true;
        case SkillType::DpRate:
            u.addDpRate += num;
            return true;
        default:
            return false;
    }
}

}  // namespace

HeroUnit::HeroUnit() = default;
HeroUnit::~HeroUnit() = default;

void HeroUnit::Init(BattleSc* bs) {
    heroSc = bs;
    CfgMgr& cfg = CfgMgr::Ins();
    const int heroId = SaveData::Ins().currHeroId;
    heroConfig = cfg.heroConfigs.Find(heroId);
    if (!heroConfig) {
        vl::Log::Error("HeroUnit: the save record names hero " + std::to_string(heroId) +
                       ", which the hero table does not have; playing hero 1");
        // This lookup can fail too, which is why heroConfig is tested again before use.
        heroConfig = cfg.heroConfigs.Find(1);
    }
    heroSkill.reset();
    if (heroConfig) {
        heroSkill = SkillObj::FromTable(heroConfig->skillId);
        if (heroSkill) {
            heroSkill->lvlOrder = 1;
            heroSkill->ownerName = heroConfig->mName;
        }
    }
    initMnstSkill();
    countData();
    BattleUnit::Init(bs);
}

void HeroUnit::ResetAddDt() {
    BattleUnit::ResetAddDt();
    criticalRate = 0;
    reboundRate = 0;
    dodgeRate = 0;
    suckBlookRate = 0;
    restoreHpRate = 0;
    goldAddRate = 0;
}

// Starts again from the table row, because CountBasicProp overwrites the base numbers with the
// final ones. The order matters: base values, monster gains, additions from skills and talents,
// then the fold.
void HeroUnit::countData() {
    skills.clear();
    if (heroSkill) skills.push_back(heroSkill);
    if (heroConfig) {
        hp = heroConfig->hp;
        atkPoint = heroConfig->atkPoint;
        defPoint = heroConfig->defPoint;
    }
    ResetAddDt();
    for (const std::shared_ptr<MonsterObj>& m : monsterObjs) {
        if (!m) continue;
        const int s = m->starNum();
        // The monster's own value counts once and its gain once per star: hp 50 with hpAdd 10 at 3
        // stars adds 80, at 0 stars 50.
        hp += m->hpAdd * s + m->hp;
        atkPoint += m->apAdd * s + m->atkPoint;
        defPoint += m->dpAdd * s + m->defPoint;
        for (const std::shared_ptr<SkillObj>& unlocked : m->currSkillArr)
            if (unlocked) skills.push_back(std::make_shared<SkillObj>(*unlocked, m.get()));
    }
    for (const std::shared_ptr<SkillObj>& s : skills) {
        selfSkillCount(s->type_1, s->num_1);
        selfSkillCount(s->type_2, s->num_2);
    }
    for (const std::unique_ptr<TalentCfgObj>& t : CfgMgr::Ins().talentCfgObjs)
        selfSkillCount(t->sType, t->currNum);
    CountBasicProp();
    // Must follow CountBasicProp, which sets the final maximum. Every recount therefore also heals
    // the hero fully, including the one after a devour.
    currHp = hp;
}

void HeroUnit::ResetData() {
    initMnstSkill();
    countData();
}

void HeroUnit::selfSkillCount(int type, double num) {
    // Written as a negated test so that NaN is turned away as well as zero and negative values.
    if (!(num > 0)) return;
    const SkillType t = static_cast<SkillType>(type);
    if (AddToAdditions(*this, t, num)) return;
    switch (t) {
        case SkillType::CriticalRate:
            criticalRate += num;
            break;
        case SkillType::ReboundRate:
            reboundRate += num;
            break;
        case SkillType::Dodge:
            dodgeRate += num;
            break;
        case SkillType::SuckBlood:
            suckBlookRate += num;
            break;
        case SkillType::RestoreHp:
            restoreHpRate += num;
            break;
        case SkillType::AddGoldRate:
            goldAddRate += num;
            break;
        default:
            break;  // CD, RefreshCD and unknown codes
    }
}

void HeroUnit::beAtkSkillCount(int type, double num) {
    // The mirror of selfSkillCount: zero, positive and NaN values are dropped. Codes that only the
    // hero has are ignored here, since AddToAdditions returns false for them.
    if (!(num < 0) || !beAtkUnit) return;
    AddToAdditions(*beAtkUnit, static_cast<SkillType>(type), num);
}

void HeroUnit::CountBasicProp() {
    BattleUnit::CountBasicProp();
    // With hp 180, a flat 20 and a rate of 0.25 the maximum becomes 1.25 x 200 = 250.
    hp = TruncToInt((1 + addHpRate) * (static_cast<double>(hp) + addHpNum));
}

void HeroUnit::BattleStart() {
    // Null when the opponent is missing or is not a MonsterUnit, so a pointer from an earlier
    // fight is not kept.
    monsterUnit = dynamic_cast<MonsterUnit*>(beAtkUnit);
    if (!beAtkUnit) return;
    // Only the debuffs below weaken a monster, and a monster keeps its
    // additions between fights until it is rolled again: start from none so
    // that a restarted fight (a revive) does not weaken it twice.
    beAtkUnit->ResetAddDt();
    for (const std::shared_ptr<SkillObj>& s : skills) {
        beAtkSkillCount(s->type_1, s->num_1);
        beAtkSkillCount(s->type_2, s->num_2);
    }
    // Comes after the loop so that the debuffs are already in the monster's additions when its
    // data is set up.
    if (monsterUnit) monsterUnit->InitData(true);
    beAtkUnit->UpdateView();
}

void HeroUnit::InitRound() {
    BattleUnit::InitRound();
    roundHeal();
}

void HeroUnit::roundHeal() {
    if (restoreHpRate == 0) return;
    // A rate of 0.05 on 250 HP heals 12, the half being cut off. The view receives this amount
    // even when the maximum limits what currHp gains.
    const int heal = TruncToInt(restoreHpRate * hp);
    currHp = Healed(currHp, heal, hp);
    if (heroSc) heroSc->addHpView(heal);
}

void HeroUnit::Attack() {
    BattleUnit::Attack();
}

void HeroUnit::AtkExe() {
    if (!beAtkUnit) return;
    // Sweep mode returns before the critical roll, so its blows draw no random number here.
    if (cleanMode()) {
        beAtkUnit->BeAttack(CLEAN_ATK, BeAtkType::NormalAtk);
        return;
    }
    if (Roll(criticalRate)) {
        // Doubled as a float, since an int could overflow: an attack of 1500000000 gives
        // 3000000000, which TruncToInt stops at 2147483647.
        beAtkUnit->BeAttack(TruncToInt(2.0f * static_cast<float>(atkPoint)),
                            BeAtkType::CriticalAtk);
        return;
    }
    BattleUnit::AtkExe();
}

void HeroUnit::AfterAtkExe() {
    if (!(suckBlookRate > 0) || !beAtkUnit) return;
    // currAtkNum is the damage after defence and may exceed the HP the opponent had left. A rate
    // of 0.1 on 55 damage heals 5.
    const int heal = TruncToInt(suckBlookRate * beAtkUnit->currAtkNum);
    currHp = Healed(currHp, heal, hp);
    if (heroSc) heroSc->addHpView(heal);
}

void HeroUnit::BeAttack(int num, BeAtkType type) {
    // Reflected from the blow's full strength, before defence and dodge.
    if (reboundRate > 0 && beAtkUnit)
        beAtkUnit->BeAttack(TruncToInt(reboundRate * num), BeAtkType::ReboundAtk);
    // Rolled even at a rate of 0, so each received blow uses one draw. A dodge still goes through
    // the base method, for its view; strength 0 does no damage because CountBasicProp keeps
    // defPoint at 0 or above.
    if (Roll(dodgeRate))
        BattleUnit::BeAttack(0, BeAtkType::DodgeAtk);
    else
        BattleUnit::BeAttack(num, type);
}

void HeroUnit::addCurrHp(int num) {
    currHp = Healed(currHp, num, hp);
}

// --- devouring ---

void HeroUnit::initMnstSkill() {
    monsterObjs.clear();
    const SaveData& save = SaveData::Ins();
    for (std::size_t i = 0; i < save.monsterObjIds.size(); ++i) {
        const int id = save.monsterObjIds[i];
        if (id <= 0) {
            // A null is pushed for an empty or unknown slot so that positions here stay equal to
            // those in the save record.
            monsterObjs.push_back(nullptr);
            continue;
        }
        const MonsterConfig* row = CfgMgr::Ins().monsterConfigs.Find(id);
        if (!row) {
            vl::Log::Error("HeroUnit: slot " + std::to_string(i) + " holds monster " +
                           std::to_string(id) + ", which the monster table does not have");
            monsterObjs.push_back(nullptr);
            continue;
        }
        auto m = std::make_shared<MonsterObj>(*row, static_cast<int>(i));
        // A star list shorter than the id list counts as 0 stars for the missing entries.
        m->SetStarNum(i < save.starNums.size() ? save.starNums[i] : 0);
        monsterObjs.push_back(std::move(m));
    }
}

// A held kind is settled inside the loop: below full stars it is accepted even with no slot free,
// at full stars it is refused even with one free. The totals matter only for kinds that are not
// held.
bool HeroUnit::AllowToEat(int monsterId) {
    int canRise = 0;  // held monsters below full stars
    int empty = 0;
    for (const std::shared_ptr<MonsterObj>& m : monsterObjs) {
        if (!m) {
            ++empty;
        } else if (m->starNum() < MonsterObj::MAX_STAR) {
            if (m->Id == monsterId) return true;  // the devour adds a star
            ++canRise;
        } else if (m->Id == monsterId) {
            TipWordSc::Show("<" + m->mName + ">已满星");
            GameSound::Play(Sfx::Refused);
            return false;
        }
    }
    // The star-giving kind takes no slot, so it needs a held monster that can still rise, not an
    // empty place.
    if (monsterId == ConstCfg::CMN_MNSTR_ID) {
        if (canRise > 0) return true;
        TipWordSc::Show("没有吞噬物可升星");
        GameSound::Play(Sfx::Refused);
        return false;
    }
    if (empty > 0) return true;
    TipWordSc::Show("吞噬物数量已满");
    GameSound::Play(Sfx::Refused);
    return false;
}

void HeroUnit::AddMonster(int id) {
    if (id == ConstCfg::CMN_MNSTR_ID) {
        vl::Log::Error("HeroUnit: the star-giving monster is not kept in a slot");
        return;
    }
    int firstEmpty = -1;
    for (std::size_t i = 0; i < monsterObjs.size(); ++i) {
        const std::shared_ptr<MonsterObj>& m = monsterObjs[i];
        if (!m) {
            // The search goes on past an empty slot because the same kind may be held further
            // along. With slot 0 empty and kind 7 in slot 1, devouring 7 raises slot 1 and leaves
            // slot 0 empty.
            if (firstEmpty < 0) firstEmpty = static_cast<int>(i);
            continue;
        }
        if (m->Id != id) continue;
        if (m->starNum() < MonsterObj::MAX_STAR) {
            m->SetStarNum(m->starNum() + 1);
            // Built now and copied into the delayed call, so the tip names this star even if
            // another is gained before it appears.
            const std::string tip = "<" + m->mName + ">升至" + std::to_string(m->starNum()) + "星";
            // The run's tip: it does not outlive the run.
            auto show = [tip] {
                TipWordSc::Show(tip);
                GameSound::Play(Sfx::StarUp);
            };
            if (const vl::Node* run = mBattleCtrl ? mBattleCtrl->runScope() : nullptr)
                SomeUtils::WaitTimeCall(run, UP_STAR_TIP_DELAY, show);
            else
                SomeUtils::WaitTimeCall(UP_STAR_TIP_DELAY, show);
        } else {
            vl::Log::Error("HeroUnit: monster " + std::to_string(id) + " already has full stars");
        }
        countData();
        UpdateView();
        return;
    }
    // With no match and no empty slot nothing is added, and only the recount below runs. Callers
    // ask AllowToEat beforehand to tell the player why.
    if (firstEmpty >= 0) {
        if (const MonsterConfig* row = CfgMgr::Ins().monsterConfigs.Find(id)) {
            auto m = std::make_shared<MonsterObj>(*row, firstEmpty);
            m->SetStarNum(0);
            monsterObjs[static_cast<std::size_t>(firstEmpty)] = std::move(m);
        } else {
            vl::Log::Error("HeroUnit: no monster " + std::to_string(id) + " to devour");
        }
    }
    countData();
    UpdateView();
}

bool HeroUnit::IsFullStar(int id) const {
    return std::any_of(monsterObjs.begin(), monsterObjs.end(), [id](const auto& m) {
        return m && m->Id == id && m->starNum() == MonsterObj::MAX_STAR;
    });
}

// The same condition by which AllowToEat accepts the star-giving kind; empty slots do not count,
// so with nothing devoured it is false.
bool HeroUnit::IsNeedToUpStar() const {
    return std::any_of(monsterObjs.begin(), monsterObjs.end(),
                       [](const auto& m) { return m && m->starNum() < MonsterObj::MAX_STAR; });
}

// Counts occupied slots only; monsterObjs.size() would include the empty ones.
int HeroUnit::monsterObjNum() const {
    return static_cast<int>(std::count_if(monsterObjs.begin(), monsterObjs.end(),
                                          [](const auto& m) { return m != nullptr; }));
}
