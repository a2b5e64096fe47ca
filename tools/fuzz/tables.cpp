// The content tables. The first byte picks one of the eight tables (its low
// three bits) and the set it goes into (bit 3: the small set of the tests, or
// the shipped one); the rest of the input replaces that table in a copy of
// the set, and the whole configuration is loaded as at start-up. A
// ConfigError is the expected answer to a bad table; any other exception, a
// crash, a hang, or a loaded set that cannot serve a floor is a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/cfg_mgr.h"
#include "fuzz_support.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "shell/save_data.h"

namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"Skill", "Random", "EveryFloorMonster", "Monster", "Hero", "Drop",
                               "Wish",  "Talent"};

struct Set {
    std::string root;
    fs::path dir;
    std::vector<std::string> original;  // by index of kTables
};

Set Copy(const fs::path& from, const std::string& name) {
    Set s;
    s.root = (fs::path(fuzz::Scratch()) / name).string();
    s.dir = fs::path(s.root) / "Qorin" / "JsonCfg";
    fs::create_directories(s.dir);
    for (const char* t : kTables) {
        s.original.push_back(
            fuzz::ReadFile(from / "Qorin" / "JsonCfg" / (std::string(t) + ".json")));
        fuzz::WriteFile(s.dir / (std::string(t) + ".json"), s.original.back());
    }
    return s;
}

Set& TheSet(bool shipped) {
    // The small set keeps the common case fast: parsing the other seven
    // tables is most of the time an input takes.
    static Set small =
        Copy(fs::path(VORLUNE_SOURCE_RES_DIR).parent_path() / "tests/data/cfg", "small");
    static Set full = Copy(VORLUNE_SOURCE_RES_DIR, "shipped");
    return shipped ? full : small;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Set& set = TheSet(data[0] & 8);
    const size_t table = data[0] & 7;
    const fs::path file = set.dir / (std::string(kTables[table]) + ".json");
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::QuietLog();
    vl::Resources::SetRoot(set.root);
    SaveData::Dispose();
    CfgMgr::Dispose();
    try {
        CfgMgr::Ins().Init();
        // A set that loads must serve every floor of every difficulty: each
        // draw gives a monster, and a wish where the floor has them.
        CfgMgr& cfg = CfgMgr::Ins();
        vl::Random::Seed(size);
        for (int diff = 1; diff <= CfgMgr::DIFF_COUNT; ++diff) {
            SaveData::Ins().currDiffNum = diff;
            for (int f = 1; f <= CfgMgr::FLOORS_PER_DIFF; ++f) {
                const EveryFloorMonsterConfig& row = cfg.GetFloorCfg(f);
                for (int draw = 0; draw < 4; ++draw) {
                    int m = cfg.getRanRes(row.randomId);
                    fuzz::Check(cfg.monsterConfigs.contains(m),
                                "floor row " + std::to_string(row.Id) + " drew monster " +
                                    std::to_string(m) + ", which does not exist");
                    if (row.wishRdId <= 0) continue;
                    int w = cfg.getRanRes(row.wishRdId);
                    fuzz::Check(cfg.wishConfigs.contains(w), "floor row " + std::to_string(row.Id) +
                                                                 " drew wish " + std::to_string(w) +
                                                                 ", which does not exist");
                }
            }
        }
    } catch (const ConfigError&) {
        fuzz::Check(vl::Log::Contains("config: "), "a ConfigError left Init without a log line");
    }
    fuzz::WriteFile(file, set.original[table]);
    return 0;
}
