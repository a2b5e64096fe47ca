/*
 * Reads the content tables, refuses those the game cannot run with, and builds the derived texts
 * and objects. LoadTables() fixes the order: the dictionaries are filled first, InitRandom()
 * groups the random rows, checkTables() judges the raw records, and only then are skill tips
 * composed and handbook entries made from them. The checks come before the building steps, so
 * those can rely on resolved references and bounded numbers. A fault travels as a ConfigError,
 * which LoadTables() logs and passes on. Talent objects are built in a separate step that can be
 * repeated.
 */
#include "config/cfg_mgr.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "battle/monster_view_obj.h"
#include "shell/some_utils.h"
#include "config/const_cfg.h"
#include "platform/log.h"
#include "shell/save_data.h"

namespace {

constexpr int kMinGrade = 1;
constexpr int kMaxGrade = 5;
// The largest number a table may give a combatant, a stat gain or a drop:
// five devoured monsters at five stars, talents and skills added on top
// still sum far inside int.
constexpr int kMaxStat = 1000000;
// Bounds the size of a skill effect or talent value; both signs are allowed, unlike for stats.
constexpr double kMaxEffect = 1e6;

std::string StatRange(int v) {
    return std::to_string(v) + " is outside 0.." + std::to_string(kMaxStat);
}

bool IsGrade(int v) {
    return v >= kMinGrade && v <= kMaxGrade;
}

std::string Range15(int v) {
    return std::to_string(v) + " is outside 1..5";
}

// Position of every record of a table, by Id, for messages about references.
template <class T>
std::map<int, int> IndexById(const CfgDict<T>& dic) {
    // Positions count from 0 in the order the records were added: rows with Ids 7, 3, 9 give 3 the
    // position 1.
    std::map<int, int> out;
    int i = 0;
    for (const T& row : dic) out.emplace(row.Id, i++);
    return out;
}

// Keeps empty pieces, so there is one part more than there are bars: "a|b|" gives "a", "b" and "".
// The result is never empty, even for an empty text, which is why initSkillCfg() may read the
// first part without a test.
std::vector<std::string> SplitBars(const std::string& t) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = t.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(t.substr(start));
            return parts;
        }
        parts.push_back(t.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

void CfgMgr::Init() {
    LoadTables();
    InitTalents();
}

// Clears the list first, so a repeated call replaces the talent objects instead of doubling them.
// The list owns them, so plain pointers to the old ones dangle after that.
void CfgMgr::InitTalents() {
    talentCfgObjs.clear();
    initTalCfg();
}

void CfgMgr::LoadTables() {
    try {
        load();
        // Must come before checkTables(), which looks up the draw groups in randomGroups.
        InitRandom(randomConfigs);
        checkTables();
        initSkillCfg();
        initMnstrCfg();
    } catch (const ConfigError& e) {
        vl::Log::Error(std::string("config: ") + e.what());
        // Rethrows the same exception, so the caller still gets the table, record and field.
        throw;
    }
    vl::Log::Info("config: " + std::to_string(skillConfigs.size()) + " skills, " +
                  std::to_string(monsterConfigs.size()) + " monsters, " +
                  std::to_string(heroConfigs.size()) + " heroes, " +
                  std::to_string(everyFloorMonsterConfigs.size()) + " floor rows loaded");
}

void CfgMgr::load() {
    convertDic(skillConfigs);
    convertDic(randomConfigs);
    convertDic(everyFloorMonsterConfigs);
    convertDic(monsterConfigs);
    convertDic(heroConfigs);
    convertDic(dropConfigs);
    convertDic(wishConfigs);
    convertDic(talent);
    // Fills a second dictionary with its own records: a change to a hero here does not show in
    // heroConfigs, and the checks below walk heroConfigs only.
    convertDic(heros);
}

// Stops at the first fault, so one start reports one fault even when several tables are wrong.
// Changes no table.
void CfgMgr::checkTables() {
    const std::string randomTable = TableName<RandomConfig>();
    const std::map<int, int> randomIndex = IndexById(randomConfigs);

    // The record a check is about: its table, position and Id.
    struct Where {
        std::string table;
        int index;
        int id;
        // Never returns, so the code after a failed test may rely on the tested condition.
        [[noreturn]] void Fail(const std::string& field, const std::string& why) const {
            throw ConfigError(table, index, id, field, why);
        }
    };

    // A group a floor draws from must exist, use a known rule, and give rows
    // of the target table (a monster or a wish). A weighted group may hold
    // blank rows (result 0): a roll that lands on one takes the last row
    // instead, so only the last row must be real.
    auto checkGroup = [&](const Where& floor, const char* field, int groupId, const char* target,
                          auto&& exists) {
        auto g = randomGroups.find(groupId);
        if (g == randomGroups.end())
            floor.Fail(field, "names random group " + std::to_string(groupId) + ", which " +
                                  randomTable + " does not have");
        const std::vector<RandomCell>& cells = g->second;
        // The first row's rule stands for the whole group, just as getRanRes() reads it when
        // drawing; the rules on later rows are not compared.
        const int type = cells.front().randomType;
        if (type != static_cast<int>(RandomType::All) &&
            type != static_cast<int>(RandomType::Probility)) {
            // The fault is charged to the random table's own row, because the wrong value stands
            // there and not in the floor row that names the group.
            Where{randomTable, randomIndex.at(cells.front().Id), cells.front().Id}.Fail(
                "randomType", "group " + std::to_string(groupId) + " starts with rule " +
                                  std::to_string(type) +
                                  "; 1 (all alike) or 2 (weighted) is needed");
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const RandomCell& c = cells[i];
            // In a weighted group with results 0, 12, 0 the first 0 is skipped, while the last is
            // looked up as Id 0 and fails unless the target table has such a row. In a group of
            // equal chances no blank passes, since each row can be drawn directly.
            bool blankAllowed =
                type == static_cast<int>(RandomType::Probility) && i + 1 < cells.size();
            if (c.randomRes == 0 && blankAllowed) continue;
            if (!exists(c.randomRes))
                Where{randomTable, randomIndex.at(c.Id), c.Id}.Fail(
                    "randomRes",
                    "names " + std::string(target) + " " + std::to_string(c.randomRes) +
                        ", which that table does not have (group " + std::to_string(groupId) +
                        ", drawn by " + floor.table + " Id " + std::to_string(floor.id) + ")");
        }
    };

    // Weights: a weighted group draws by them, so each is a finite number
    // of 0 or more and at least one in the group is above 0.
    {
        int i = 0;
        for (const RandomConfig& r : randomConfigs) {
            Where w{randomTable, i++, r.Id};
            // NaN needs the isfinite test, as it would pass "< 0"; in WeightedRes() it would then
            // spoil the running sum and make each later comparison false.
            if (!std::isfinite(r.probility) || r.probility < 0)
                w.Fail("probility", std::to_string(r.probility) + " is not a weight of 0 or more");
        }
        for (const auto& [groupId, cells] : randomGroups) {
            // Groups of another rule may have all weights at 0, because getRanRes() does not read
            // weights for them.
            if (cells.front().randomType != static_cast<int>(RandomType::Probility)) continue;
            bool some = false;
            for (const RandomCell& c : cells) some = some || c.probility > 0;
            if (!some)
                Where{randomTable, randomIndex.at(cells.front().Id), cells.front().Id}.Fail(
                    "probility", "every weight of group " + std::to_string(groupId) + " is 0");
        }
    }

    // Numbers of combatants and drops: 0..kMaxStat, so that no sum of them
    // leaves int; effect values finite and within kMaxEffect.
    auto stat = [](const Where& w, const char* field, int v) {
        // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 fail.
        if (v < 0 || v > kMaxStat) w.Fail(field, StatRange(v));
    };
    auto effect = [](const Where& w, const char* field, double v) {
        // NaN compares false with the bound, so it has to be caught by isfinite.
        if (!std::isfinite(v) || std::fabs(v) > kMaxEffect)
            w.Fail(field, std::to_string(v) + " is beyond +-1e6");
    };
    {
        int i = 0;
        for (const MonsterConfig& m : monsterConfigs) {
            Where w{TableName<MonsterConfig>(), i++, m.Id};
            stat(w, "hp", m.hp);
            stat(w, "atkPoint", m.atkPoint);
            stat(w, "defPoint", m.defPoint);
            stat(w, "hpAdd", m.hpAdd);
            stat(w, "apAdd", m.apAdd);
            stat(w, "dpAdd", m.dpAdd);
        }
        // The count restarts for each table, so that the position in a message belongs to the
        // table being walked.
        i = 0;
        for (const HeroConfig& h : heroConfigs) {
            Where w{TableName<HeroConfig>(), i++, h.Id};
            stat(w, "hp", h.hp);
            stat(w, "atkPoint", h.atkPoint);
            stat(w, "defPoint", h.defPoint);
        }
        i = 0;
        for (const EveryFloorMonsterConfig& f : everyFloorMonsterConfigs) {
            Where w{TableName<EveryFloorMonsterConfig>(), i++, f.Id};
            stat(w, "hp", f.hp);
            stat(w, "atkPoint", f.atkPoint);
            stat(w, "defPoint", f.defPoint);
        }
        i = 0;
        for (const DropConfig& d : dropConfigs) {
            Where w{TableName<DropConfig>(), i++, d.Id};
            stat(w, "gold", d.gold);
        }
        i = 0;
        for (const SkillConfig& sk : skillConfigs) {
            Where w{TableName<SkillConfig>(), i++, sk.Id};
            effect(w, "num_1", sk.num_1);
            effect(w, "num_2", sk.num_2);
        }
        i = 0;
        for (const WishConfig& wish : wishConfigs) {
            Where w{TableName<WishConfig>(), i++, wish.Id};
            if (!std::isfinite(wish.probility) || wish.probility < 0 || wish.probility > 1)
                w.Fail("probility", std::to_string(wish.probility) + " is outside 0..1");
        }
    }

    // Hero: the default hero, and a skill for each.
    {
        const std::string table = TableName<HeroConfig>();
        // Checked apart from the loop and reported without position or Id, since there is no
        // record to point to.
        if (!heroConfigs.contains(1))
            throw ConfigError(table, "no row with Id 1, the hero every new player starts with");
        int i = 0;
        for (const HeroConfig& h : heroConfigs) {
            Where w{table, i++, h.Id};
            if (!skillConfigs.contains(h.skillId))
                w.Fail("skillId",
                       "names skill " + std::to_string(h.skillId) + ", which Skill does not have");
            if (h.price < 0) w.Fail("price", "is negative");
        }
    }

    // Monster: grade and one or two existing skills.
    {
        const std::string table = TableName<MonsterConfig>();
        int i = 0;
        for (const MonsterConfig& m : monsterConfigs) {
            Where w{table, i++, m.Id};
            if (!IsGrade(m.lvlOrder)) w.Fail("lvlOrder", Range15(m.lvlOrder));
            std::vector<int> ids;
            try {
                ids = SomeUtils::SpliteCfg(m.skillId);
            } catch (const std::invalid_argument& e) {
                // The parser's message does not say which record it was reading; turning it into a
                // ConfigError adds that and lets LoadTables() log it.
                w.Fail("skillId", e.what());
            }
            if (ids.size() > 2)
                w.Fail("skillId", "holds " + std::to_string(ids.size()) + " skills; at most two");
            for (int s : ids)
                if (!skillConfigs.contains(s))
                    w.Fail("skillId",
                           "names skill " + std::to_string(s) + ", which Skill does not have");
        }
    }

    // Drop and Wish: grades.
    {
        int i = 0;
        for (const DropConfig& d : dropConfigs) {
            Where w{TableName<DropConfig>(), i++, d.Id};
            // A Drop row's Id is itself the grade: floor rows find their drop by using stepNum as
            // the key.
            if (!IsGrade(d.Id)) w.Fail("Id", Range15(d.Id));
        }
        i = 0;
        for (const WishConfig& wish : wishConfigs) {
            Where w{TableName<WishConfig>(), i++, wish.Id};
            if (!IsGrade(wish.lvl)) w.Fail("lvl", Range15(wish.lvl));
        }
    }

    // Talent: the four save slots, a label, five levels of values and prices.
    {
        const std::string table = TableName<TalentConfig>();
        // The limit is taken from a fresh record's own array, so it follows the save layout and
        // does not touch the player's record.
        const int slots = static_cast<int>(SaveData{}.talLvls.size());
        int i = 0;
        for (const TalentConfig& t : talent) {
            Where w{table, i++, t.Id};
            if (t.Id < 1 || t.Id > slots)
                w.Fail("Id", std::to_string(t.Id) +
                                 " is outside 1..4 (the save record keeps four talent levels)");
            if (t.tip.empty()) w.Fail("tip", "is empty");
            std::size_t nNums = 0, nPrices = 0;
            try {
                nNums = SomeUtils::SpliteCfgToDb(t.num).size();
            } catch (const std::invalid_argument& e) {
                w.Fail("num", e.what());
            }
            try {
                nPrices = SomeUtils::SpliteCfg(t.price).size();
            } catch (const std::invalid_argument& e) {
                w.Fail("price", e.what());
            }
            // Both lists were parsed without error above, so parsing them again cannot throw here.
            // Each entry is checked, including those past the needed levels.
            for (double v : SomeUtils::SpliteCfgToDb(t.num)) effect(w, "num", v);
            for (int v : SomeUtils::SpliteCfg(t.price))
                if (v < 0) w.Fail("price", std::to_string(v) + " is negative");
            // A shorter list is refused, a longer one passes: with five levels needed, four prices
            // fail and six are accepted.
            const std::size_t need = TalentCfgObj::MAX_LVL;
            if (nNums < need)
                w.Fail("num", "lists " + std::to_string(nNums) + " levels; five are needed");
            if (nPrices < need)
                w.Fail("price", "lists " + std::to_string(nPrices) + " levels; five are needed");
        }
    }

    // EveryFloorMonster: every floor of every difficulty, tiers with drops,
    // and draw groups that give monsters and wishes.
    {
        const std::string table = TableName<EveryFloorMonsterConfig>();
        for (int d = 1; d <= DIFF_COUNT; ++d)
            for (int f = 1; f <= FLOORS_PER_DIFF; ++f) {
                // The same formula as in GetFloorCfg(), and the two must stay alike. Floor 1 of
                // difficulty 2 is row 21; floor 20 of difficulty 3 is row 60.
                int id = f + FLOORS_PER_DIFF * (d - 1);
                if (!everyFloorMonsterConfigs.contains(id))
                    throw ConfigError(table, "no row " + std::to_string(id) + " (floor " +
                                                 std::to_string(f) + " of difficulty " +
                                                 std::to_string(d) + "); rows 1 to 60 are needed");
            }
        int i = 0;
        for (const EveryFloorMonsterConfig& row : everyFloorMonsterConfigs) {
            Where w{table, i++, row.Id};
            if (!IsGrade(row.stepNum)) w.Fail("stepNum", Range15(row.stepNum));
            // A valid grade is not enough, because the Drop check refuses wrong Ids but not
            // missing ones: with Drop rows 1 to 4 only, a floor of tier 5 fails here.
            if (!dropConfigs.contains(row.stepNum))
                w.Fail("stepNum", "tier " + std::to_string(row.stepNum) + " has no row in Drop");
            checkGroup(w, "randomId", row.randomId, "monster",
                       [&](int res) { return monsterConfigs.contains(res); });
            // A value of 0 or less skips the check, so a floor can do without a wish group;
            // randomId has no such exception.
            if (row.wishRdId > 0)
                checkGroup(w, "wishRdId", row.wishRdId, "wish",
                           [&](int res) { return wishConfigs.contains(res); });
        }
    }
}

// Replaces each tip template by its finished text, with the bars marking where values go. "Atk +|,
// dodge |." with types 2 and 10 and numbers 5 and 0.1 becomes "Atk +5, dodge 10%.". The template
// is overwritten, so this must run only once per load: a second pass would take the finished text
// for a template.
void CfgMgr::initSkillCfg() {
    int index = 0;
    for (SkillConfig& s : skillConfigs) {
        std::string t = s.tip;
        // The blank becomes the last part, so "HP +|" with the value 5 ends as "HP +5 ", trailing
        // blank included.
        if (!t.empty() && t.back() == '|') t += " ";
        std::vector<std::string> p = SplitBars(t);
        // Without a bar the value simply goes at the end: "HP +" becomes "HP +5".
        std::string text = p[0] + getTipStr(s.type_1, s.num_1);
        if (s.type_2 > 0) {
            // Two bars make three parts, and p[2] is read below, so fewer must be refused here.
            if (p.size() < 3)
                throw ConfigError(TableName<SkillConfig>(), index, s.Id, "tip",
                                  "the second effect (type_2 " + std::to_string(s.type_2) +
                                      ") needs two \"|\" in the template, found " +
                                      std::to_string(p.size() - 1));
            text += p[1] + getTipStr(s.type_2, s.num_2) + p[2];
        } else if (p.size() >= 2) {
            // With a single effect only the first bar takes a value; text after a second bar is
            // dropped.
            text += p[1];
        }
        s.tip = std::move(text);
        ++index;
    }
}

// Appends without clearing, so a second call would list each monster twice.
void CfgMgr::initMnstrCfg() {
    // The handbook's entries, in table order; their skill objects copy the
    // texts composed just before.
    for (const MonsterConfig& m : monsterConfigs)
        monsterViews.push_back(std::make_shared<MonsterViewObj>(m, -1));
}

void CfgMgr::initTalCfg() {
    for (const TalentConfig& t : talent) talentCfgObjs.push_back(std::make_unique<TalentCfgObj>(t));
}

// Depends on the save record's current difficulty, so the same floor number gives another row once
// that changes: floor 5 is row 5 at difficulty 1 and row 45 at difficulty 3. Only the combined key
// is looked up, so callers must keep num within 1..FLOORS_PER_DIFF; 21 at difficulty 1 would reach
// the first floor of difficulty 2.
const EveryFloorMonsterConfig& CfgMgr::GetFloorCfg(int num) const {
    const int diff = SaveData::Ins().currDiffNum;
    const int key = num + FLOORS_PER_DIFF * (diff - 1);
    if (const EveryFloorMonsterConfig* row = everyFloorMonsterConfigs.Find(key)) return *row;
    throw std::out_of_range("no EveryFloorMonster row " + std::to_string(key) + " (floor " +
                            std::to_string(num) + ", difficulty " + std::to_string(diff) + ")");
}

std::string CfgMgr::getTipStr(int type, double num) {
    switch (type) {
        case 1:  // HpNum
        case 2:  // ApNum
        case 3:  // DpNum
            // Sign and fraction are dropped, so -7.9 shows as "7" and the template has to say
            // whether it is a gain or a loss. The cast cannot overflow for table values, which
            // checkTables() keeps within kMaxEffect.
            return std::to_string(static_cast<long long>(std::trunc(std::fabs(num))));
        case 4:   // CriticalRate
        case 5:   // ReboundRate
        case 6:   // HpRate
        case 7:   // ApRate
        case 8:   // DpRate
        case 10:  // Dodge
        case 11:  // SuckBlood
        case 13:  // RestoreHp
        case 15:  // AddGoldRate
            return DbToPerctTxt(num);
        default:  // CD, RefreshCD and codes without a value
            // An empty text leaves the template's words joined around the bar, with no value
            // between them.
            return "";
    }
}
