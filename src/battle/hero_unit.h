#pragma once
// The player's hero in battle, and its devoured monsters.
//
// Its numbers are rebuilt by countData() from the hero's table row, the
// devoured monsters (base gains, gains per star, unlocked skills) and the
// talents. Each skill carries two (effect, value) pairs and each talent one:
// a positive value strengthens the hero at every rebuild, a negative one
// weakens the monster at the start of every fight. In battle the hero's blow
// may be critical (twice the attack), a received blow may be dodged and is
// partly reflected from its full strength, and the hero heals from the
// damage it deals and at each round start.
//
// The slots mirror SaveData::monsterObjIds / starNums (five of them, 0 = an
// empty slot): initMnstSkill() rebuilds them from the record, AddMonster()
// devours into them.

#include <memory>
#include <vector>

#include "battle/battle_unit.h"

class MonsterObj;
class MonsterUnit;
class SkillObj;
struct HeroConfig;

class HeroUnit : public BattleUnit {
  public:
    HeroUnit();
    ~HeroUnit() override;

    // The hero's own skill first, then each slot's unlocked skills in order.
    std::vector<std::shared_ptr<SkillObj>> skills;
    // The devoured-monster slots; null is an empty slot.
    std::vector<std::shared_ptr<MonsterObj>> monsterObjs;
    BattleSc* heroSc = nullptr;
    const HeroConfig* heroConfig = nullptr;  // the chosen hero's row
    std::shared_ptr<SkillObj> heroSkill;
    double criticalRate = 0;  // 1 or more: every blow is critical
    double reboundRate = 0;   // share of a received blow sent back
    double dodgeRate = 0;
    double suckBlookRate = 0;            // share of the damage dealt that heals
    double restoreHpRate = 0;            // share of the maximum HP healed each round
    double goldAddRate = 0;              // the drop pays (1 + goldAddRate) x its gold
    MonsterUnit* monsterUnit = nullptr;  // the current opponent, set at fight start

    // Hero row of SaveData::currHeroId, its skill, the slots, the numbers.
    void Init(BattleSc* bs) override;
    void ResetAddDt() override;
    // The hero's numbers from scratch; refills HP.
    void countData();
    void ResetData();
    // One (effect, value) pair on the hero; only positive values act.
    void selfSkillCount(int type, double num);
    // One pair on the opponent's additions; only negative values act.
    void beAtkSkillCount(int type, double num);
    void CountBasicProp() override;
    // Weakens the new opponent with every skill's negative pairs. The
    // opponent's additions are exactly these debuffs afterwards, so a fight
    // restarted against the same monster (a revive) weakens it only once.
    void BattleStart() override;
    void InitRound() override;
    void Attack() override;
    void AtkExe() override;
    void AfterAtkExe() override;
    void BeAttack(int num, BeAtkType type = BeAtkType::NormalAtk) override;
    void addCurrHp(int num);

    // --- devouring ---
    // The slots from the save record, with their stars and skills.
    void initMnstSkill();
    // Whether the beaten monster of kind `monsterId` may be devoured; when
    // not, says why in a tip.
    bool AllowToEat(int monsterId);
    // Devours kind `id`: a star more for a held kind, else the first empty
    // slot at 0 stars. The star-giving kind (ConstCfg::CMN_MNSTR_ID) is never
    // put into a slot; its star goes through the star-up choice instead.
    void AddMonster(int id);
    bool IsFullStar(int id) const;
    bool IsNeedToUpStar() const;
    int monsterObjNum() const;

    // Seconds between raising a star and its tip.
    static constexpr float UP_STAR_TIP_DELAY = 1.0f;
    // Strength of every blow in sweep mode.
    static constexpr int CLEAN_ATK = 999999;

  private:
    void roundHeal();
};
