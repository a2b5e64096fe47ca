#include "shell/save_data.h"

#include "shell/save_repair.h"
#include "shell/some_utils.h"


namespace {

std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

bool g_defaultsSoon = false;

}  // namespace

void SaveData::Save() {
    Write(false);
}

void SaveData::Write(bool unlessStored) {
    // A stored date later than today (the clock was set back, or the time
    // zone moved west) stays: the daily counter belongs to that day still.
    const std::string today = Today();
    if (!saveTime || *saveTime < today) saveTime = today;
    pending_ = false;
    Store(unlessStored);
}

void SaveData::SaveDefaults() {
    if (g_defaultsSoon)
        SaveSoon();
    else
        Save();
}

void SaveData::WriteDefaultsSoon(bool soon) {
    g_defaultsSoon = soon;
}

void SaveData::SaveSoon() {
    if (!SomeUtils::engine()) {
        Save();
        return;
    }
    pending_ = true;
    if (!flushCall_.expired()) return;
    auto call = std::make_shared<char>();
    flushCall_ = call;
    // Real time: a dialog that holds the game's clock must not hold the save.
    SomeUtils::WaitTimeCall(
        kSaveSoonSeconds,
        [call] {
            if (!_ins || _ins->flushCall_.lock() != call) return;
            _ins->flushCall_.reset();
            if (!_ins->pending_) return;
            // A burst may come back to where it began (a tap undone, a fight
            // that changed no field): then the file already holds it.
            _ins->Write(true);
        },
        true);
}

void SaveData::InitAdTimes() {
    // Only a day later than the stored one starts a fresh count: going back
    // and forth across a date line must not hand out another day's videos.
    // The dates are "yyyy-MM-dd", so text order is date order.
    if (!saveTime || *saveTime < Today()) adTimes = 0;
}

std::string SaveData::Today() {
    std::time_t now = Clock() ? Clock()() : std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);  // TIME_FORMAT
    return buf;
}

void SaveData::SetClock(std::function<std::time_t()> now) {
    Clock() = std::move(now);
}

nlohmann::ordered_json SaveData::ToJson() const {
    nlohmann::ordered_json j;
    j["monsterObjIds"] = monsterObjIds;
    j["starNums"] = starNums;
    j["currHeroId"] = currHeroId;
    j["floorNum"] = floorNum;
    j["mapMstDts"] = nlohmann::ordered_json::array({mapMstDts[0], mapMstDts[1]});
    j["cleanMode"] = cleanMode;
    j["gold"] = gold;
    j["wishId"] = wishId;
    j["diamond"] = diamond;
    j["talLvls"] = talLvls;
    j["passDiffNum"] = passDiffNum;
    j["currDiffNum"] = currDiffNum;
    j["haveHeros"] = haveHeros;
    j["adTimes"] = adTimes;
    j["saveTime"] = saveTime ? nlohmann::ordered_json(*saveTime) : nlohmann::ordered_json(nullptr);
    return j;
}

namespace {

// The pieces of dump(2)'s layout the record's fields need: a key at the first
// level, numbers, arrays of numbers and of such arrays, nested two by level.
void Key(std::string& out, const char* name, bool first) {
    out += first ? "\n  \"" : ",\n  \"";
    out += name;
    out += "\": ";
}

template <typename Ints>
void IntArray(std::string& out, const Ints& v, int depth) {
    if (v.empty()) {
        out += "[]";
        return;
    }
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += pad;
        out += "  ";
        out += std::to_string(v[i]);
    }
    out += '\n';
    out += pad;
    out += ']';
}

}  // namespace

std::string SaveData::ToText() const {
    std::string out;
    out.reserve(512);
    out += '{';
    Key(out, "monsterObjIds", true);
    IntArray(out, monsterObjIds, 1);
    Key(out, "starNums", false);
    IntArray(out, starNums, 1);
    Key(out, "currHeroId", false);
    out += std::to_string(currHeroId);
    Key(out, "floorNum", false);
    out += std::to_string(floorNum);
    Key(out, "mapMstDts", false);
    out += "[\n    ";
    IntArray(out, mapMstDts[0], 2);
    out += ",\n    ";
    IntArray(out, mapMstDts[1], 2);
    out += "\n  ]";
    Key(out, "cleanMode", false);
    out += std::to_string(cleanMode);
    Key(out, "gold", false);
    out += std::to_string(gold);
    Key(out, "wishId", false);
    out += std::to_string(wishId);
    Key(out, "diamond", false);
    out += std::to_string(diamond);
    Key(out, "talLvls", false);
    IntArray(out, talLvls, 1);
    Key(out, "passDiffNum", false);
    out += std::to_string(passDiffNum);
    Key(out, "currDiffNum", false);
    out += std::to_string(currDiffNum);
    Key(out, "haveHeros", false);
    IntArray(out, haveHeros, 1);
    Key(out, "adTimes", false);
    out += std::to_string(adTimes);
    Key(out, "saveTime", false);
    // The one text field: the library escapes it as its dump would.
    out += saveTime ? nlohmann::ordered_json(*saveTime).dump() : std::string("null");
    out += "\n}\n";
    return out;
}

SaveData SaveData::FromJson(const nlohmann::json& j) {
    std::vector<std::string> fixes;
    return FromJson(j, fixes);
}

SaveData SaveData::FromJson(const nlohmann::json& j, std::vector<std::string>& fixes) {
    SaveRepair repair(KnownIds::FromTables());
    SaveData d = repair.Read(j);
    repair.Check(d);
    fixes = repair.fixes();
    return d;
}

void CopyFieldObjToObj(const SaveData& from, SaveData& to) {
    to.monsterObjIds = from.monsterObjIds;
    to.starNums = from.starNums;
    to.currHeroId = from.currHeroId;
    to.floorNum = from.floorNum;
    to.mapMstDts = from.mapMstDts;
    to.cleanMode = from.cleanMode;
    to.gold = from.gold;
    to.wishId = from.wishId;
    to.diamond = from.diamond;
    to.talLvls = from.talLvls;
    to.passDiffNum = from.passDiffNum;
    to.currDiffNum = from.currDiffNum;
    to.haveHeros = from.haveHeros;
    to.adTimes = from.adTimes;
    to.saveTime = from.saveTime;
}
