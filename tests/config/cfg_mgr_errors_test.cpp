// Tables the game cannot run with stop Init with a ConfigError that names the
// table, the record (position and Id) and the field, and the same message is
// logged. Each case breaks one thing in a copy of the fixture set.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/cfg_fixture.h"
#include "config/cfg_mgr.h"

namespace {

using nlohmann::json;

// One damaged fixture and the error it must cause. The table field names the table the error
// blames, which need not be the one breakIt edits: WishGroupGivesAMonster changes wishRdId in
// EveryFloorMonster, but the error is expected against the Random row that gives wish 100.
struct Broken {
    // Becomes the last part of the test's name through the generator at the instantiation, so it
    // has to be unique and made of letters, digits and underscores only.
    const char* name;
    const char* table;
    std::function<void(const cfgtest::TableCopy&)> breakIt;
    const char* message;  // the message starts with this
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Broken.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

// For damage that leaves the file valid JSON. The closure keeps its own copy of fn but only the
// pointer to the table name, so the name must outlive the case; string literals do.
auto EditTable(const char* table, std::function<void(json&)> fn) {
    return [table, fn](const cfgtest::TableCopy& c) { c.Edit(table, fn); };
}
// Replaces the whole file with raw text, for damage that a parsed json value cannot hold: an array
// cut off in the middle, or 1e400, which lies beyond the range of a double.
auto WriteTable(const char* table, const char* text) {
    return [table, text](const cfgtest::TableCopy& c) { cfgtest::WriteFile(c.file(table), text); };
}

// Positions in the messages count from 0 while the Ids start at 1, so j[4] of EveryFloorMonster is
// record [4] (Id 5). That table holds twenty rows per difficulty: j.erase(32) takes out Id 33,
// which is 13 + 20 * (2 - 1), floor 13 of difficulty 2.
const std::vector<Broken>& Cases() {
    // Built on the first call and kept for the whole run, so it does not depend on the order in
    // which static objects are initialised.
    static const std::vector<Broken> cases = {
        {"MissingFile", "Skill",
         [](const cfgtest::TableCopy& c) { std::filesystem::remove(c.file("Skill")); },
         "table Skill: missing: no resource Qorin/JsonCfg/Skill"},
        {"NotJson", "Monster", WriteTable("Monster", "[{\"Id\": 1,"), "table Monster: not JSON"},
        // Found by fuzzing: the parser's overflow error is not a syntax error
        // and used to escape Init as a library exception.
        {"NumberBeyondDouble", "Drop", WriteTable("Drop", "[{\"Id\": 1e400}]"),
         "table Drop: not JSON"},
        {"NotAnArray", "Hero", WriteTable("Hero", "{\"Id\": 1}"),
         "table Hero: expected a JSON array of records"},
        {"RecordNotAnObject", "Drop", EditTable("Drop", [](json& j) { j.push_back(5); }),
         "table Drop, record [2] (no Id), field \"(record)\": expected a JSON object"},
        {"IdMissing", "Wish", EditTable("Wish", [](json& j) { j[0].erase("Id"); }),
         "table Wish, record [0] (no Id), field \"Id\": missing"},
        {"DuplicateId", "Wish", EditTable("Wish", [](json& j) { j.push_back(j[1]); }),
         "table Wish, record [2] (Id 2), field \"Id\": repeats the Id of record [1]"},
        {"FieldMissing", "Drop", EditTable("Drop", [](json& j) { j[1].erase("gold"); }),
         "table Drop, record [1] (Id 2), field \"gold\": missing"},
        {"FieldOfWrongType", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[4]["hp"] = "很多"; }),
         "table EveryFloorMonster, record [4] (Id 5), field \"hp\": expected an integer"},
        {"IntegerGivenAsFraction", "Hero", EditTable("Hero", [](json& j) { j[1]["price"] = 2.5; }),
         "table Hero, record [1] (Id 2), field \"price\": expected an integer"},
        {"TemplateTooShortForSecondEffect", "Skill",
         EditTable("Skill", [](json& j) { j[3]["tip"] = "只有一处|"; }),
         "table Skill, record [3] (Id 4), field \"tip\": the second effect (type_2 7) needs two "
         "\"|\" in the "
         "template, found 1"},
        {"MonsterNamesUnknownSkill", "Monster",
         EditTable("Monster", [](json& j) { j[1]["skillId"] = "3|77"; }),
         "table Monster, record [1] (Id 2), field \"skillId\": names skill 77"},
        {"MonsterSkillListNotNumbers", "Monster",
         EditTable("Monster", [](json& j) { j[0]["skillId"] = "1|"; }),
         "table Monster, record [0] (Id 1), field \"skillId\""},
        {"MonsterGradeOutOfRange", "Monster",
         EditTable("Monster", [](json& j) { j[2]["lvlOrder"] = 6; }),
         "table Monster, record [2] (Id 100), field \"lvlOrder\": 6 is outside 1..5"},
        {"HeroOneMissing", "Hero", EditTable("Hero", [](json& j) { j[0]["Id"] = 3; }),
         "table Hero: no row with Id 1"},
        {"HeroNamesUnknownSkill", "Hero", EditTable("Hero", [](json& j) { j[1]["skillId"] = 99; }),
         "table Hero, record [1] (Id 2), field \"skillId\": names skill 99"},
        {"DropIdOutOfRange", "Drop",
         EditTable("Drop",
                   [](json& j) {
                       // The row is complete, so its Id is the only thing wrong with it. Each
                       // inner pair starts with a string, which makes the JSON library build an
                       // object and not an array of arrays. The fixture has two drops, so this one
                       // becomes record [2].
                       j.push_back({{"Id", 6}, {"dName", "x"}, {"gold", 1}});
                   }),
         "table Drop, record [2] (Id 6), field \"Id\": 6 is outside 1..5"},
        {"WishGradeOutOfRange", "Wish", EditTable("Wish", [](json& j) { j[0]["lvl"] = 0; }),
         "table Wish, record [0] (Id 1), field \"lvl\": 0 is outside 1..5"},
        {"TalentListTooShort", "Talent",
         EditTable("Talent", [](json& j) { j[0]["num"] = "0.1|0.2|0.3|0.4"; }),
         "table Talent, record [0] (Id 1), field \"num\": lists 4 levels; five are needed"},
        {"TalentPriceNotANumber", "Talent",
         EditTable("Talent", [](json& j) { j[1]["price"] = "5|x|15|20|25"; }),
         "table Talent, record [1] (Id 3), field \"price\": SpliteCfg: \"x\" is not a number"},
        {"TalentIdOutOfRange", "Talent", EditTable("Talent", [](json& j) { j[1]["Id"] = 5; }),
         "table Talent, record [1] (Id 5), field \"Id\": 5 is outside 1..4"},
        {"TalentTipEmpty", "Talent", EditTable("Talent", [](json& j) { j[0]["tip"] = ""; }),
         "table Talent, record [0] (Id 1), field \"tip\": is empty"},
        {"FloorRowMissing", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j.erase(32); }),
         "table EveryFloorMonster: no row 33 (floor 13 of difficulty 2)"},
        {"FloorTierWithoutDrop", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[8]["stepNum"] = 3; }),
         "table EveryFloorMonster, record [8] (Id 9), field \"stepNum\": tier 3 has no row in "
         "Drop"},
        {"FloorTierOutOfRange", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[0]["stepNum"] = 0; }),
         "table EveryFloorMonster, record [0] (Id 1), field \"stepNum\": 0 is outside 1..5"},
        {"FloorNamesUnknownGroup", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[41]["randomId"] = 55; }),
         "table EveryFloorMonster, record [41] (Id 42), field \"randomId\": names random group 55"},
        {"FloorNamesUnknownWishGroup", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[5]["wishRdId"] = 4; }),
         "table EveryFloorMonster, record [5] (Id 6), field \"wishRdId\": names random group 4"},
        {"WishGroupGivesAMonster", "Random",
         EditTable("EveryFloorMonster", [](json& j) { j[5]["wishRdId"] = 1; }),
         "table Random, record [2] (Id 3), field \"randomRes\": names wish 100, which that table "
         "does not have "
         "(group 1, drawn by EveryFloorMonster Id 6)"},
        {"MonsterGroupGivesUnknownKind", "Random",
         EditTable("Random", [](json& j) { j[1]["randomRes"] = 55; }),
         "table Random, record [1] (Id 2), field \"randomRes\": names monster 55"},
        {"LastRowOfAGroupIsBlank", "Random",
         EditTable("Random", [](json& j) { j[2]["randomRes"] = 0; }),
         "table Random, record [2] (Id 3), field \"randomRes\": names monster 0"},
        {"UnknownDrawRule", "Random", EditTable("Random", [](json& j) { j[3]["randomType"] = 3; }),
         "table Random, record [3] (Id 4), field \"randomType\": group 2 starts with rule 3"},
        // Numbers that would take a sum outside int or a draw nowhere.
        {"NegativeWeight", "Random", EditTable("Random", [](json& j) { j[1]["probility"] = -0.3; }),
         "table Random, record [1] (Id 2), field \"probility\": -0.300000 is not a weight"},
        {"AllWeightsZero", "Random",
         EditTable("Random",
                   [](json& j) {
                       // These three rows are the whole of group 1. A single weight above 0 would
                       // leave a positive sum, so all of them have to go. The error is put on the
                       // first record of the group.
                       for (int i : {0, 1, 2}) j[i]["probility"] = 0;
                   }),
         "table Random, record [0] (Id 1), field \"probility\": every weight of group 1 is 0"},
        {"MonsterHpBeyondBounds", "Monster",
         EditTable("Monster", [](json& j) { j[0]["hp"] = 2147483647; }),
         "table Monster, record [0] (Id 1), field \"hp\": 2147483647 is outside 0..1000000"},
        {"MonsterAttackNegative", "Monster",
         EditTable("Monster", [](json& j) { j[1]["atkPoint"] = -2147483647 - 1; }),
         "table Monster, record [1] (Id 2), field \"atkPoint\": -2147483648 is outside"},
        {"FloorDefenceBeyondBounds", "EveryFloorMonster",
         EditTable("EveryFloorMonster", [](json& j) { j[3]["defPoint"] = 5000000; }),
         "table EveryFloorMonster, record [3] (Id 4), field \"defPoint\": 5000000 is outside"},
        {"DropOfIntMaxGold", "Drop", EditTable("Drop", [](json& j) { j[0]["gold"] = 2147483647; }),
         "table Drop, record [0] (Id 1), field \"gold\": 2147483647 is outside 0..1000000"},
        {"SkillValueHuge", "Skill", EditTable("Skill", [](json& j) { j[0]["num_1"] = 1e308; }),
         "table Skill, record [0] (Id 1), field \"num_1\":"},
    };
    return cases;
}

// Uses WithParamInterface, not TestWithParam, because CfgTest already brings the GoogleTest base
// class and a second one would clash. The class also serves the plain TEST_F below, which has no
// parameter and must not call GetParam.
class BrokenTable : public cfgtest::CfgTest, public ::testing::WithParamInterface<Broken> {};

}  // namespace

TEST_P(BrokenTable, StopsInitNamingTableRecordAndField) {
    const Broken& b = GetParam();
    cfgtest::TableCopy copy(cfgtest::FixtureRes());
    b.breakIt(copy);
    UseResources(copy.root());
    // The exception is caught by hand because its table and text are examined afterwards. A
    // different type, such as one from the JSON library, passes this catch and makes the test
    // fail.
    try {
        CfgMgr::Ins().Init();
        FAIL() << "Init accepted the broken table";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.table(), b.table);
        // Searching backwards from position 0 can match only at the very start, so rfind gives 0
        // for a prefix and npos for anything else, even if the text occurs further on.
        EXPECT_EQ(std::string(e.what()).rfind(b.message, 0), 0u) << "message: " << e.what();
        EXPECT_TRUE(vl::Log::Contains(e.what()));
        // The error must also be the last thing logged: an Init that carried on and wrote another
        // line would fail here.
        EXPECT_TRUE(vl::Log::Recent().back().error);
    }
}

INSTANTIATE_TEST_SUITE_P(CfgMgr, BrokenTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Broken>& i) {
                             return std::string(i.param.name);
                         });

// The counterpart of LastRowOfAGroupIsBlank. A weighted draw that hits a row with result 0 takes
// the last row's result instead, so a blank is accepted in the first row of group 1, whose last
// row gives 100, but not in the last row itself.
TEST_F(BrokenTable, BlankRowsInsideAWeightedGroupAreAllowed) {
    cfgtest::TableCopy copy(cfgtest::FixtureRes());
    copy.Edit("Random", [](json& j) { j[0]["randomRes"] = 0; });
    UseResources(copy.root());
    EXPECT_NO_THROW(CfgMgr::Ins().Init());
}
