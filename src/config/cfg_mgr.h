#pragma once
// The game's configuration: the eight content tables, loaded once at start-up
// by Init() and read by every screen afterwards, plus the derived lists (draw
// groups, composed skill texts, talent objects, the handbook's monster views).
//
// Init() refuses tables the game cannot run with: besides the faults of the
// loading itself (missing file, not JSON, wrong shape, a repeated Id) it checks
// that every reference between tables resolves and every grade is 1..5, and
// throws a ConfigError naming the table, the record and the field. The error
// is logged before it leaves Init().

#include <memory>
#include <string>
#include <vector>

#include "config/cfg_mgr_parent.h"
#include "config/drop_config.h"
#include "config/every_floor_monster_config.h"
#include "config/hero_config.h"
#include "config/monster_config.h"
#include "config/random_config.h"
#include "config/skill_config.h"
#include "config/talent_cfg_obj.h"
#include "config/talent_config.h"
#include "config/wish_config.h"
#include "shell/q_singleton.h"

class MonsterViewObj;

class CfgMgr : public CfgMgrParent, public QSingleton<CfgMgr> {
  public:
    CfgMgr() = default;

    CfgDict<SkillConfig> skillConfigs;
    CfgDict<RandomConfig> randomConfigs;
    CfgDict<EveryFloorMonsterConfig> everyFloorMonsterConfigs;
    CfgDict<MonsterConfig> monsterConfigs;
    CfgDict<HeroConfig> heroConfigs;  // look-ups by Id
    CfgDict<DropConfig> dropConfigs;
    CfgDict<WishConfig> wishConfigs;
    CfgDict<TalentConfig> talent;
    CfgDict<HeroConfig> heros;  // the same table again, for the hero choice list
    // One per monster row, in table order (the handbook).
    std::vector<std::shared_ptr<MonsterViewObj>> monsterViews;
    // One per talent row, in table order.
    std::vector<std::unique_ptr<TalentCfgObj>> talentCfgObjs;

    // Floors per difficulty in the floor table's Id scheme.
    static constexpr int FLOORS_PER_DIFF = 20;
    static constexpr int DIFF_COUNT = 3;

    // Loads and builds everything: LoadTables(), then InitTalents().
    void Init();
    // The tables and what is built from them alone. Needs no save record:
    // start-up loads them first so that the record can be checked against them.
    void LoadTables();
    // The talent objects; they read the talent levels of the save record.
    void InitTalents();

    // The row of floor `num` for the run's difficulty (SaveData::currDiffNum);
    // throws std::out_of_range when there is none.
    const EveryFloorMonsterConfig& GetFloorCfg(int num) const;

    // The value text of one skill effect: whole numbers for flat stats,
    // percentages for rates, nothing for types without a value.
    static std::string getTipStr(int type, double num);

  private:
    void load();
    void checkTables();
    void initSkillCfg();
    void initMnstrCfg();
    void initTalCfg();
};
