#pragma once
// Reads a save record field by field and checks what each field means, so
// that one bad field never costs the player the rest of the record.
//
// A field of the wrong type, out of range, naming an Id the tables do not
// have, or a list of the wrong length is repaired alone: reset to its
// default, clamped, or padded. Every repair is noted (field and reason);
// the caller keeps a copy of the file and writes one log line with the
// notes. Only a text that is not a JSON object is refused outright.
//
// What is checked (the Ids only when the tables are loaded):
//   slot lists        five entries; an Id the monster table has or 0;
//                     stars 0..5 in a filled slot, 0 in an empty one
//   currHeroId        a hero the tables have and the player owns, else 1
//   haveHeros         heroes the tables have, each once, hero 1 always
//   floorNum          0..20
//   mapMstDts         two entries, each empty or {monster Id, hp >= 1,
//                     attack >= 0, defence >= 0}
//   cleanMode         0 or 1
//   gold, diamond     >= 0 (a number beyond int is clamped to its largest)
//   wishId            0 or a wish the tables have
//   talLvls           four entries, each 0..the levels its talent has
//   passDiffNum,
//   currDiffNum       0..3
//   adTimes           0..the daily limit
//   saveTime          a real "yyyy-MM-dd" date

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SaveData;

// The Ids and sizes of the tables a record may name.
struct KnownIds {
    std::set<int> heroes;
    std::set<int> monsters;
    std::set<int> wishes;
    // Levels the talent with table Id n has, at [n - 1]; 0 when there is none.
    std::array<int, 4> talentLevels{};

    // The configuration manager's tables, or nullopt while they are not loaded.
    static std::optional<KnownIds> FromTables();
};

class SaveRepair {
  public:
    // Without tables only the ranges that need none are checked.
    explicit SaveRepair(std::optional<KnownIds> known) : known_(std::move(known)) {}

    // The record in `j`, every field that fits taken as it is. Throws
    // std::runtime_error when `j` is not a JSON object.
    SaveData Read(const nlohmann::json& j);
    // Checks what the fields mean, repairing in place.
    void Check(SaveData& d);

    // "field: why" for every repair made so far.
    const std::vector<std::string>& fixes() const { return fixes_; }

    // The daily video limit the counter is kept within.
    static int AdLimit();

  private:
    void Fix(const std::string& field, const std::string& why);
    std::optional<int> Int(const nlohmann::json& j, const std::string& field);
    std::optional<std::vector<int>> IntList(const nlohmann::json& j, const std::string& field);
    void FitSlots(SaveData& d);
    void FitHeroes(SaveData& d);
    void FitMonsters(SaveData& d);
    void Clamp(int& v, int lo, int hi, const std::string& field);

    std::optional<KnownIds> known_;
    std::vector<std::string> fixes_;
};
