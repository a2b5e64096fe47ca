// The save record. The first byte says where the rest of the input goes:
// 0 the record, 1 the backup (no record), 2 both, 3 the record with a
// damaged backup beside it. Then the record is loaded as at start-up. Load
// must never throw, must leave a record on disk that loads as it is, and
// what it holds in memory must survive a round trip through its JSON form.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "platform/save_store.h"
#include "shell/save_data.h"

namespace {

namespace fs = std::filesystem;

vl::SaveStore& Store() {
    static vl::SaveStore store((fs::path(fuzz::Scratch()) / "save").string());
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    vl::SaveStore& store = Store();
    vl::SaveStore::SetCurrent(&store);
    std::error_code ec;
    for (auto& e : fs::directory_iterator(store.folder(), ec)) fs::remove_all(e.path(), ec);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] & 3) {
        case 0:
            fuzz::WriteFile(store.PathOf("save"), text);
            break;
        case 1:
            fuzz::WriteFile(store.BackupPathOf("save"), text);
            break;
        case 2:
            fuzz::WriteFile(store.PathOf("save"), text);
            fuzz::WriteFile(store.BackupPathOf("save"), text);
            break;
        case 3:
            fuzz::WriteFile(store.PathOf("save"), text);
            fuzz::WriteFile(store.BackupPathOf("save"), "{\"gold\": ");
            break;
    }
    fuzz::QuietLog();
    SaveData::Dispose();
    SaveData::Ins().Load();

    const SaveData& d = SaveData::Ins();
    const std::string mine = d.ToJson().dump();
    std::optional<std::string> stored = store.Read("save");
    fuzz::Check(stored.has_value(), "Load left no record behind");
    try {
        SaveData again = SaveData::FromJson(nlohmann::json::parse(*stored));
        fuzz::Check(again.ToJson().dump() == mine,
                    "the record on disk differs from the one loaded");
        SaveData round = SaveData::FromJson(nlohmann::json::parse(mine));
        fuzz::Check(round.ToJson().dump() == mine,
                    "the loaded record does not survive its JSON form");
    } catch (const std::exception& e) {
        fuzz::Broken(std::string("the record left by Load does not load: ") + e.what());
    }
    return 0;
}
