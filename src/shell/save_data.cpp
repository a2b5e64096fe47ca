#include "shell/save_data.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

[[noreturn]] void Mismatch(const std::string& field, const std::string& why) {
    throw std::runtime_error("field \"" + field + "\" " + why);
}

int ReadInt(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number_integer()) Mismatch(field, "is not an integer");
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Mismatch(field, "is out of range");
    } else {
        std::int64_t x = v.get<std::int64_t>();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            Mismatch(field, "is out of range");
    }
    return static_cast<int>(v.get<std::int64_t>());
}

std::vector<int> ReadIntList(const nlohmann::json& v, const std::string& field) {
    if (!v.is_array()) Mismatch(field, "is not a list");
    std::vector<int> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(ReadInt(v[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

template <size_t N>
void RequireSize(const std::vector<int>& list, const std::string& field) {
    if (list.size() != N)
        Mismatch(field,
                 "has " + std::to_string(list.size()) + " entries, needs " + std::to_string(N));
}

}  // namespace

void SaveData::Save() {
    saveTime = Today();
    GameData<SaveData>::Save();
}

void SaveData::InitAdTimes() {
    if (saveTime != Today()) adTimes = 0;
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

std::string SaveData::ToText() const { return ToJson().dump(2) + "\n"; }

SaveData SaveData::FromText(const std::string& text) { return FromJson(nlohmann::json::parse(text)); }

SaveData SaveData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
    SaveData d;
    auto has = [&](const char* k) { return j.contains(k); };

    if (has("monsterObjIds")) d.monsterObjIds = ReadIntList(j["monsterObjIds"], "monsterObjIds");
    if (has("starNums")) d.starNums = ReadIntList(j["starNums"], "starNums");
    // Every later step indexes the slot lists by slot number 0..4.
    RequireSize<5>(d.monsterObjIds, "monsterObjIds");
    RequireSize<5>(d.starNums, "starNums");
    if (has("currHeroId")) d.currHeroId = ReadInt(j["currHeroId"], "currHeroId");
    if (has("floorNum")) d.floorNum = ReadInt(j["floorNum"], "floorNum");
    if (has("mapMstDts")) {
        const auto& m = j["mapMstDts"];
        if (!m.is_array() || m.size() != 2) Mismatch("mapMstDts", "is not a list of two entries");
        for (size_t i = 0; i < 2; ++i) {
            std::string name = "mapMstDts[" + std::to_string(i) + "]";
            // null is how a never-filled entry may have been written: same as empty.
            d.mapMstDts[i] = m[i].is_null() ? std::vector<int>{} : ReadIntList(m[i], name);
            if (!d.mapMstDts[i].empty() && d.mapMstDts[i].size() != 4)
                Mismatch(name,
                         "has " + std::to_string(d.mapMstDts[i].size()) + " entries, needs 0 or 4");
        }
    }
    if (has("cleanMode")) d.cleanMode = ReadInt(j["cleanMode"], "cleanMode");
    if (has("gold")) d.gold = ReadInt(j["gold"], "gold");
    if (has("wishId")) d.wishId = ReadInt(j["wishId"], "wishId");
    if (has("diamond")) d.diamond = ReadInt(j["diamond"], "diamond");
    if (has("talLvls")) {
        std::vector<int> lv = ReadIntList(j["talLvls"], "talLvls");
        RequireSize<4>(lv, "talLvls");
        for (size_t i = 0; i < 4; ++i) d.talLvls[i] = lv[i];
    }
    if (has("passDiffNum")) d.passDiffNum = ReadInt(j["passDiffNum"], "passDiffNum");
    if (has("currDiffNum")) d.currDiffNum = ReadInt(j["currDiffNum"], "currDiffNum");
    if (has("haveHeros")) d.haveHeros = ReadIntList(j["haveHeros"], "haveHeros");
    if (has("adTimes")) d.adTimes = ReadInt(j["adTimes"], "adTimes");
    if (has("saveTime")) {
        const auto& t = j["saveTime"];
        if (t.is_null())
            d.saveTime.reset();
        else if (t.is_string())
            d.saveTime = t.get<std::string>();
        else
            Mismatch("saveTime", "is neither text nor null");
    }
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
