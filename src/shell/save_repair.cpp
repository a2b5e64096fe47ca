/*
 * Repairs a loaded save record in two passes that share one list of notes. SaveData::FromJson
 * builds a SaveRepair from the loaded tables, calls Read and then Check on the result, and takes
 * the notes from fixes(). Read settles types only, turning JSON values into ints, lists and text,
 * so a value it accepts may still make no sense. Check then judges meaning in place, against fixed
 * ranges and, when known_ is set, the table Ids.
 */
#include "shell/save_repair.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "ads/ad_mgr.h"
#include "battle/monster_obj.h"
#include "config/cfg_mgr.h"
#include "config/the_utils.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr size_t kSlots = 5;
constexpr int kMaxDiff = 3;

std::string Range(int v, int lo, int hi) {
    return std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

// "yyyy-MM-dd" naming a day the calendar has.
bool IsDate(const std::string& s) {
    // The shape is settled first, so the std::stoi calls below see only digits and cannot throw.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    std::tm tm{};
    tm.tm_year = std::stoi(s.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(s.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(s.substr(8, 2));
    // At noon no day falls on -1 second, the value timegm returns on failure: 1969-12-31 gives
    // -43200 and 1970-01-01 gives 43200.
    tm.tm_hour = 12;
    // timegm normalises its argument, so an impossible day comes back changed: "2023-02-30" turns
    // into 2 March, the month differs, and the text is refused.
    std::tm round = tm;
    if (timegm(&round) == static_cast<std::time_t>(-1)) return false;
    return round.tm_year == tm.tm_year && round.tm_mon == tm.tm_mon && round.tm_mday == tm.tm_mday;
}

}  // namespace

// An empty hero table counts as "not loaded". The caller then gets nullopt and the Id checks are
// skipped; an empty set would instead make every saved Id look unknown and wipe it.
std::optional<KnownIds> KnownIds::FromTables() {
    const CfgMgr& cfg = CfgMgr::Ins();
    if (cfg.heroConfigs.size() == 0) return std::nullopt;
    KnownIds k;
    for (const HeroConfig& h : cfg.heroConfigs) k.heroes.insert(h.Id);
    for (const MonsterConfig& m : cfg.monsterConfigs) k.monsters.insert(m.Id);
    for (const WishConfig& w : cfg.wishConfigs) k.wishes.insert(w.Id);
    // Only Ids 1..4 have a place in talentLevels; other talents are passed over. The level count
    // is the number of pieces in num, so "5|10|15" gives 3.
    for (const TalentConfig& t : cfg.talent)
        if (t.Id >= 1 && t.Id <= static_cast<int>(k.talentLevels.size())) {
            // Stays 0 when num does not parse, and Check then clamps that talent's saved level to
            // 0.
            int levels = 0;
            try {
                levels = static_cast<int>(SomeUtils::SpliteCfgToDb(t.num).size());
            } catch (const std::invalid_argument&) {
            }
            k.talentLevels[static_cast<size_t>(t.Id - 1)] = levels;
        }
    return k;
}

int SaveRepair::AdLimit() {
    return AdMgr::MAX_AD_TIMES;
}

// Only records the note; the caller changes the value itself.
void SaveRepair::Fix(const std::string& field, const std::string& why) {
    fixes_.push_back(field + ": " + why);
}

// Returns nullopt only when there is no number to keep, and the caller then picks the fallback:
// Read's single fields keep their default, IntList puts 0.
std::optional<int> SaveRepair::Int(const nlohmann::json& v, const std::string& field) {
    // A number of any kind is kept as near as int allows: a fraction loses
    // its fraction, a number beyond int becomes the nearest end.
    if (v.is_number_integer()) {
        // The unsigned case is compared as unsigned before any narrowing: 18446744073709551615
        // read as a signed 64-bit value would turn into -1. Here it becomes 2147483647, as
        // 3000000000 does.
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)) {
                Fix(field, "is beyond the largest whole number, now " + std::to_string(kIntMax));
                return kIntMax;
            }
            return static_cast<int>(v.get<std::uint64_t>());
        }
        const std::int64_t x = v.get<std::int64_t>();
        if (x > kIntMax || x < kIntMin) {
            const int to = x > 0 ? kIntMax : kIntMin;
            Fix(field, "is beyond a whole number's range, now " + std::to_string(to));
            return to;
        }
        return static_cast<int>(x);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // NaN must be caught before the comparisons below: both would be false for it, and casting
        // NaN to int is undefined.
        if (std::isnan(d)) {
            Fix(field, "is not a number");
            return std::nullopt;
        }
        // The ends are tested before the cast because casting a double beyond int is undefined. In
        // between, the cast cuts toward zero: 12.7 becomes 12 and -0.5 becomes 0. Even 12.0 gets a
        // note, since it was not stored as an integer.
        const int to = d >= static_cast<double>(kIntMax)   ? kIntMax
                       : d <= static_cast<double>(kIntMin) ? kIntMin
                                                           : static_cast<int>(d);
        Fix(field, "is not a whole number, now " + std::to_string(to));
        return to;
    }
    Fix(field, "is not a number");
    return std::nullopt;
}

// A bad entry becomes 0 instead of being dropped, so later entries keep their index: [4, "x", 7]
// gives {4, 0, 7}. That matters because monsterObjIds and starNums are matched by position.
std::optional<std::vector<int>> SaveRepair::IntList(const nlohmann::json& v,
                                                    const std::string& field) {
    if (!v.is_array()) {
        Fix(field, "is not a list");
        return std::nullopt;
    }
    std::vector<int> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(Int(v[i], field + "[" + std::to_string(i) + "]").value_or(0));
    return out;
}

SaveData SaveRepair::Read(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
    SaveData d;
    // The contains test has to come first, as operator[] on a const JSON object requires the key
    // to exist. A missing key leaves the default without a note; an unusable value leaves it with
    // one.
    auto one = [&](const char* key, int& to) {
        if (!j.contains(key)) return;
        if (std::optional<int> v = Int(j[key], key)) to = *v;
    };
    auto list = [&](const char* key, std::vector<int>& to) {
        if (!j.contains(key)) return;
        if (auto v = IntList(j[key], key)) to = std::move(*v);
    };
    list("monsterObjIds", d.monsterObjIds);
    list("starNums", d.starNums);
    one("currHeroId", d.currHeroId);
    one("floorNum", d.floorNum);
    if (j.contains("mapMstDts")) {
        const auto& m = j["mapMstDts"];
        if (!m.is_array()) {
            Fix("mapMstDts", "is not a list");
        } else {
            // A wrong count is noted, yet the entries that exist are still read: a third one is
            // ignored and a missing one stays empty.
            if (m.size() != 2)
                Fix("mapMstDts", "has " + std::to_string(m.size()) + " entries, needs 2");
            for (size_t i = 0; i < std::min<size_t>(2, m.size()); ++i) {
                const std::string name = "mapMstDts[" + std::to_string(i) + "]";
                // null is how a never-filled entry may have been written: same as empty.
                if (m[i].is_null()) continue;
                if (auto v = IntList(m[i], name)) d.mapMstDts[i] = std::move(*v);
            }
        }
    }
    one("cleanMode", d.cleanMode);
    one("gold", d.gold);
    one("wishId", d.wishId);
    one("diamond", d.diamond);
    if (j.contains("talLvls")) {
        if (auto lv = IntList(j["talLvls"], "talLvls")) {
            // The target is a fixed array, so the copy stops at the shorter length: [3, 2] gives
            // {3, 2, 0, 0}.
            if (lv->size() != d.talLvls.size())
                Fix("talLvls", "has " + std::to_string(lv->size()) + " entries, needs 4");
            for (size_t i = 0; i < std::min(lv->size(), d.talLvls.size()); ++i)
                d.talLvls[i] = (*lv)[i];
        }
    }
    one("passDiffNum", d.passDiffNum);
    one("currDiffNum", d.currDiffNum);
    list("haveHeros", d.haveHeros);
    one("adTimes", d.adTimes);
    // Null or a missing key leaves the date absent, which InitAdTimes treats as no save yet and so
    // resets adTimes.
    if (j.contains("saveTime")) {
        const auto& t = j["saveTime"];
        if (t.is_string())
            d.saveTime = t.get<std::string>();
        else if (!t.is_null()) {
            // Today, not absent: an absent date would hand out a fresh day of videos.
            Fix("saveTime", "is neither text nor null, now today");
            d.saveTime = SaveData::Today();
        }
    }
    return d;
}

// Needs lo <= hi, as std::clamp does. The note is built before v is overwritten so that it shows
// the old value: cleanMode 7 gives "cleanMode: 7 is outside 0..1, now 1".
void SaveRepair::Clamp(int& v, int lo, int hi, const std::string& field) {
    if (v >= lo && v <= hi) return;
    const int to = std::clamp(v, lo, hi);
    Fix(field, Range(v, lo, hi) + ", now " + std::to_string(to));
    v = to;
}

// Both lists are brought to five entries first, because the loop below indexes them in step
// without bounds checks.
void SaveRepair::FitSlots(SaveData& d) {
    for (auto* list : {&d.monsterObjIds, &d.starNums}) {
        const char* name = list == &d.monsterObjIds ? "monsterObjIds" : "starNums";
        if (list->size() != kSlots) {
            Fix(name, "has " + std::to_string(list->size()) + " entries, needs 5");
            list->resize(kSlots, 0);
        }
    }
    for (size_t i = 0; i < kSlots; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        int& id = d.monsterObjIds[i];
        int& star = d.starNums[i];
        // 0 means an empty slot and is valid. Without tables any positive Id is accepted. The Id
        // is settled before the stars, so a slot emptied here also loses its stars below.
        if (id != 0 && (id < 0 || (known_ && !known_->monsters.count(id)))) {
            Fix("monsterObjIds" + at, "monster " + std::to_string(id) + " is not in the tables, slot emptied");
            id = 0;
        }
        if (id == 0) {
            if (star != 0) Fix("starNums" + at, "an empty slot has " + std::to_string(star) + " stars, now 0");
            star = 0;
        } else {
            Clamp(star, 0, MonsterObj::MAX_STAR, "starNums" + at);
        }
    }
}

// Keeps the saved order of the heroes that pass. With tables holding heroes 1 to 3, {2, 2, 99, 3}
// loses the second 2 and the 99, then gains hero 1 at the front: {1, 2, 3}.
void SaveRepair::FitHeroes(SaveData& d) {
    std::vector<int> kept;
    std::set<int> seen;
    for (int id : d.haveHeros) {
        if (!seen.insert(id).second) {
            Fix("haveHeros", "hero " + std::to_string(id) + " appears twice");
            continue;
        }
        if (id < 1 || (known_ && !known_->heroes.count(id))) {
            Fix("haveHeros", "hero " + std::to_string(id) + " is not in the tables");
            continue;
        }
        kept.push_back(id);
    }
    // Every player starts with hero 1; it can never be lost.
    if (std::find(kept.begin(), kept.end(), 1) == kept.end()) {
        Fix("haveHeros", "hero 1 is missing");
        kept.insert(kept.begin(), 1);
    }
    d.haveHeros = std::move(kept);
    // Ownership is tested against the repaired list, so a current hero dropped above falls back to
    // 1, which is sure to be in it by now.
    if (std::find(d.haveHeros.begin(), d.haveHeros.end(), d.currHeroId) == d.haveHeros.end()) {
        Fix("currHeroId", "hero " + std::to_string(d.currHeroId) + " is not owned, now 1");
        d.currHeroId = 1;
    }
}

// One bad number empties the whole entry, since a monster's values only make sense together: {5,
// 0, 3, 1} has no hp and is cleared. The size test leads the chain, which keeps m[0] to m[3]
// within bounds.
void SaveRepair::FitMonsters(SaveData& d) {
    for (size_t i = 0; i < d.mapMstDts.size(); ++i) {
        std::vector<int>& m = d.mapMstDts[i];
        if (m.empty()) continue;
        const std::string name = "mapMstDts[" + std::to_string(i) + "]";
        std::string why;
        if (m.size() != 4)
            why = "has " + std::to_string(m.size()) + " entries, needs 0 or 4";
        else if (m[0] < 1 || (known_ && !known_->monsters.count(m[0])))
            why = "monster " + std::to_string(m[0]) + " is not in the tables";
        else if (m[1] < 1 || m[2] < 0 || m[3] < 0)
            why = "hp, attack or defence is below its least";
        if (why.empty()) continue;
        Fix(name, why + ", emptied");
        m.clear();
    }
}

// Expects a record whose types Read has settled. Each step leaves its field within the rules, so a
// second call on the same record would add no notes.
void SaveRepair::Check(SaveData& d) {
    FitSlots(d);
    FitHeroes(d);
    Clamp(d.floorNum, 0, TheUtils::LAST_FLOOR_NUM, "floorNum");
    FitMonsters(d);
    Clamp(d.cleanMode, 0, 1, "cleanMode");
    Clamp(d.gold, 0, kIntMax, "gold");
    Clamp(d.diamond, 0, kIntMax, "diamond");
    // An unknown Id is reset instead of clamped, because the nearest Id would be a different wish.
    if (d.wishId != 0 && (d.wishId < 0 || (known_ && !known_->wishes.count(d.wishId)))) {
        Fix("wishId", "wish " + std::to_string(d.wishId) + " is not in the tables, now 0");
        d.wishId = 0;
    }
    // Without tables the upper end is open and only negative levels are repaired.
    for (size_t i = 0; i < d.talLvls.size(); ++i)
        Clamp(d.talLvls[i], 0, known_ ? known_->talentLevels[i] : kIntMax,
              "talLvls[" + std::to_string(i) + "]");
    Clamp(d.passDiffNum, 0, kMaxDiff, "passDiffNum");
    Clamp(d.currDiffNum, 0, kMaxDiff, "currDiffNum");
    Clamp(d.adTimes, 0, AdLimit(), "adTimes");
    if (d.saveTime && !IsDate(*d.saveTime)) {
        // Today, not absent: an absent date would hand out a fresh day of videos.
        std::string shown = d.saveTime->substr(0, 24);
        // The note quotes at most 24 bytes of the bad text, so a long one cannot swell it.
        if (shown.size() < d.saveTime->size()) shown += "...";
        Fix("saveTime", "\"" + shown + "\" is not a date, now today");
        d.saveTime = SaveData::Today();
    }
}
