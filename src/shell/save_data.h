#pragma once
// The one save record: the run in progress, the permanent unlocks and the
// daily ad counter. Every part of the game reads and writes the fields
// directly through SaveData::Ins(); nothing reaches the disk until Save().
//
// On disk it is a readable JSON object with the fifteen fields by name. A
// field missing from the file keeps its default (a record from an older
// build still loads); a field that does not fit, by type or by meaning, is
// repaired alone (SaveRepair says how), and only a text that is not a JSON
// object is unreadable as a whole (see GameData::Load).

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "shell/game_data.h"

class SaveData : public GameData<SaveData> {
  public:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    // Devoured-monster slots 0..4: monster table Id (0 = empty) and stars.
    std::vector<int> monsterObjIds{0, 0, 0, 0, 0};
    std::vector<int> starNums{0, 0, 0, 0, 0};
    int currHeroId = 1;
    int floorNum = 0;
    // The monsters of the current floor [0] and of the next one [1]: empty
    // when devoured, else {kind id, hp, attack, defence} as rolled.
    std::array<std::vector<int>, 2> mapMstDts;
    int cleanMode = 0;
    int gold = 0;
    int wishId = 0;
    int diamond = 0;
    // Talent with table Id n keeps its level in talLvls[n - 1].
    std::array<int, 4> talLvls{};
    int passDiffNum = 0;
    // 1..3 while a run is in progress, 0 otherwise.
    int currDiffNum = 0;
    std::vector<int> haveHeros{1};
    int adTimes = 0;
    // Local date of the last save, "yyyy-MM-dd"; absent until the first save.
    std::optional<std::string> saveTime;

    static std::string TIME_FORMAT() { return "yyyy-MM-dd"; }

    // Stamps today's date into saveTime (unless the stored date is later),
    // then writes the record at once (and so also whatever SaveSoon held).
    void Save() override;
    // Writes the record within kSaveSoonSeconds of real time, in one write
    // for everything changed meanwhile: a won fight, its drop, the descent
    // and the next fight's start are one burst a second or two long, and
    // each write is synced to disk. A kill loses at most that much play and
    // always finds a whole record; a pause and the quit write at once. With
    // no engine to time it (nothing steps), it writes at once.
    void SaveSoon();
    // Whether changes are waiting for SaveSoon's write.
    bool savePending() const { return pending_; }
    static constexpr float kSaveSoonSeconds = 2.0f;
    // Resets the daily ad counter when today is later than the day of the
    // last save (or there was none). Does not save.
    void InitAdTimes();

    // A first start's defaults are written by SaveSoon instead of at once:
    // the page starts sooner, and a start killed before the write finds no
    // record next time, as before it. Off unless set.
    static void WriteDefaultsSoon(bool soon);

    // Today's local date in TIME_FORMAT.
    static std::string Today();
    // Replaces the clock that Today() reads (null restores the system clock);
    // lets tests and the bot pretend a day has passed.
    static void SetClock(std::function<std::time_t()> now);

    nlohmann::ordered_json ToJson() const;
    // The record's file text: exactly ToJson().dump(2) and a newline, written
    // straight from the fields (a run writes it every few seconds of play, and
    // building the JSON tree first was most of a write's own work).
    std::string ToText() const;
    // Throws std::runtime_error when `j` is not an object; every field that
    // does not fit is repaired, and `fixes` says which and why.
    static SaveData FromJson(const nlohmann::json& j, std::vector<std::string>& fixes);
    static SaveData FromJson(const nlohmann::json& j);

  protected:
    void SaveDefaults() override;

  private:
    // Stamps today's date and writes; with `unlessStored`, not when the file
    // holds exactly this record already.
    void Write(bool unlessStored);

    bool pending_ = false;
    // Alive while SaveSoon's timed call is: an engine torn down before it
    // came lets the next SaveSoon time another.
    std::weak_ptr<void> flushCall_;
};

// Copies every field of the record into another one (loading keeps the live
// instance, which others may already hold, and overwrites its fields).
void CopyFieldObjToObj(const SaveData& from, SaveData& to);
