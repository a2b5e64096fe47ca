#pragma once
// The player's own choices that are not part of a run: the 音效, 音乐 and
// 振动 switches, and named on/off flags (a first-run hint that was shown and
// dismissed keeps its flag here, so it is not shown again).
//
// They live in their own small record, "settings" (settings.json beside the
// save record; in the page the save folder is kept in localStorage, so they
// are too), never in the save record, whose fifteen fields stay as they are.
//
// Loading is lenient: these are preferences, not progress, so a field of the
// wrong type keeps its default and the rest of the record still counts. A
// record that is not JSON at all falls back to its backup, then to the
// defaults, with one log line. Nothing is written until something changes;
// every change is written at once (they are rare, and a phone may kill the
// page without warning).

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class PlayerSettings {
  public:
    static PlayerSettings& Ins();
    static void Dispose();

    static constexpr std::string_view KEY = "settings";

    bool sound() const { return sound_; }
    bool music() const { return music_; }
    bool vibration() const { return vibration_; }
    void SetSound(bool on) { Set(sound_, on); }
    void SetMusic(bool on) { Set(music_, on); }
    void SetVibration(bool on) { Set(vibration_, on); }

    // A named flag; false until set.
    bool Flag(std::string_view name) const;
    void SetFlag(std::string_view name, bool on);

    // Reads the record from the current save store (defaults when there is
    // none). Does not call the change listener.
    void Load();
    // Writes the record now; false when the store could not write it.
    bool Save() const;

    // Runs after every change of a switch or a flag (the sound follows its
    // switches through it). One listener; a new one replaces the old.
    void SetOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

    nlohmann::ordered_json ToJson() const;
    // Takes what fits from `j` and leaves the rest at its current value.
    void MergeJson(const nlohmann::json& j);

  private:
    void Set(bool& field, bool on);
    void Changed();

    bool sound_ = true;
    bool music_ = true;
    bool vibration_ = true;
    std::map<std::string, bool, std::less<>> flags_;
    std::function<void()> onChange_;

    inline static std::unique_ptr<PlayerSettings> ins_;
};
