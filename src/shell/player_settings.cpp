/*
 * Holds the switches and named flags in memory and mirrors them to the save store as JSON. Load
 * resets the fields and merges in the record it read, while the setters go through Changed, which
 * saves and then calls the listener. Ins() creates the object with its defaults and reads nothing,
 * so stored choices appear only after Load.
 */
#include "shell/player_settings.h"

#include <exception>
#include <optional>

#include "platform/log.h"
#include "platform/save_store.h"

PlayerSettings& PlayerSettings::Ins() {
    if (!ins_) ins_ = std::make_unique<PlayerSettings>();
    return *ins_;
}

void PlayerSettings::Dispose() {
    ins_.reset();
}

bool PlayerSettings::Flag(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void PlayerSettings::SetFlag(std::string_view name, bool on) {
    auto it = flags_.find(name);
    // An unknown flag already reads as false, so switching it off adds no entry and writes
    // nothing; switching off one held as true does both.
    if (it != flags_.end() ? it->second == on : !on) return;
    flags_.insert_or_assign(std::string(name), on);
    Changed();
}

void PlayerSettings::Set(bool& field, bool on) {
    if (field == on) return;
    field = on;
    Changed();
}

void PlayerSettings::Changed() {
    // The write comes before the listener runs, and its result is not checked: the new value holds
    // in memory and the listener is called even when saving failed.
    Save();
    if (onChange_) onChange_();
}

nlohmann::ordered_json PlayerSettings::ToJson() const {
    nlohmann::ordered_json j;
    j["sound"] = sound_;
    j["music"] = music_;
    j["vibration"] = vibration_;
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (const auto& [name, on] : flags_) flags[name] = on;
    j["flags"] = std::move(flags);
    return j;
}

void PlayerSettings::MergeJson(const nlohmann::json& j) {
    if (!j.is_object()) return;
    auto take = [&j](const char* key, bool& field) {
        auto it = j.find(key);
        if (it != j.end() && it->is_boolean()) field = it->get<bool>();
    };
    take("sound", sound_);
    take("music", music_);
    take("vibration", vibration_);
    auto flags = j.find("flags");
    if (flags != j.end() && flags->is_object())
        for (const auto& [name, on] : flags->items())
            if (on.is_boolean()) flags_.insert_or_assign(name, on.get<bool>());
}

namespace {

std::optional<nlohmann::json> ParseRecord(const std::optional<std::string>& text, std::string& why) {
    if (!text) return std::nullopt;
    try {
        nlohmann::json j = nlohmann::json::parse(*text);
        if (j.is_object()) return j;
        why = "not a JSON object";
    } catch (const std::exception& e) {
        why = e.what();
    }
    return std::nullopt;
}

}  // namespace

void PlayerSettings::Load() {
    vl::SaveStore& store = vl::SaveStore::Current();
    // MergeJson leaves a field it cannot take at its current value, so without this reset a second
    // Load would keep choices from before.
    sound_ = music_ = vibration_ = true;
    flags_.clear();
    std::string why;
    std::optional<nlohmann::json> j = ParseRecord(store.Read(KEY), why);
    // The reason stays empty when Read returned no text: the defaults then stand, with no look at
    // the backup and no log line.
    if (!j && !why.empty()) {
        std::string bakWhy;
        j = ParseRecord(store.ReadBackup(KEY), bakWhy);
        vl::Log::Error("settings: " + store.PathOf(KEY) + " cannot be read (" + why + "); " +
                       (j ? "using the backup" : "using the defaults"));
    }
    if (j) MergeJson(*j);
}

bool PlayerSettings::Save() const {
    return vl::SaveStore::Current().WriteRecord(KEY, ToJson());
}
