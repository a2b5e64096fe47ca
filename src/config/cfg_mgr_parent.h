#pragma once
// Base of the configuration managers: turns a JSON table into records keyed by
// Id, groups the rows of a random table into draw groups, and draws from them.
//
// A record class T names its table through T::CLASS_NAME ("SkillConfig"),
// cut by the length of "Config" whatever the last six characters are, and
// reads one record with `static T Read(RecordReader&)`.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/cfg_dict.h"
#include "config/config_error.h"
#include "config/editor_and_run_time_utils.h"
#include "config/random_cell.h"
#include "config/record_reader.h"
#include "platform/resources.h"

class CfgMgrParent {
  public:
    static constexpr const char* JSON_URL = "Qorin/JsonCfg/";

    CfgMgrParent() = default;
    virtual ~CfgMgrParent() = default;

    // Draw groups by randomId, each in the order of the table's rows.
    std::map<int, std::vector<RandomCell>> randomGroups;

    template <class T>
    static std::string TableName() {
        std::string name = T::CLASS_NAME;
        std::size_t cut = std::char_traits<char>::length(EditorAndRunTimeUtils::CFG_NAME_END);
        return name.size() > cut ? name.substr(0, name.size() - cut) : std::string();
    }
    template <class T>
    static std::string TablePath() {
        return std::string(JSON_URL) + TableName<T>();
    }

    // Loads the table of T and adds every record under its Id, in table order.
    // Throws ConfigError for a missing resource, text that is not a JSON array
    // of records, a record of the wrong shape, or an Id seen before.
    //
    // The records read from a table's text are kept: the same text read
    // again (each start of the game in the tests, each input of a fuzzer)
    // gives copies of them without parsing it again.
    template <class T>
    void convertDic(CfgDict<T>& dic) {
        struct Read {
            std::string text;
            std::vector<T> rows;
        };
        static std::optional<Read> last;
        const std::string text = TableText(TableName<T>(), TablePath<T>());
        if (!last || last->text != text) {
            Read fresh{text, {}};
            std::set<int> ids;
            ReadTable(TableName<T>(), text, [&](RecordReader& r) {
                T record = T::Read(r);
                const int id = record.Id;
                const bool added = ids.insert(id).second;
                if (added) fresh.rows.push_back(std::move(record));
                return std::make_pair(id, added);
            });
            last = std::move(fresh);
        }
        for (const T& row : last->rows) dic.Add(row.Id, row);
    }

    // Appends one cell per row of an already loaded random table to its group.
    template <class T>
    void InitRandom(const CfgDict<T>& dic) {
        for (const T& row : dic) {
            RandomCell cell(row);
            randomGroups[cell.randomId].push_back(cell);
        }
    }

    // One draw from group `randomId`: its `randomRes`. Throws std::out_of_range
    // when there is no such group.
    int getRanRes(int randomId);

    // The weighted rule for a given roll r in [0, 1]: the first cell whose
    // running sum of weights exceeds r; when no cell does, or the cell found
    // gives 0, the last cell.
    static int WeightedRes(const std::vector<RandomCell>& cells, float r);

    // |num| x 100 as text with up to 15 significant digits, then "%": 0.125 -> "12.5%".
    static std::string DbToPerctTxt(double num);

  private:
    // The text of a table's resource; throws ConfigError when there is none.
    static std::string TableText(const std::string& table, const std::string& path);
    // The untyped half of convertDic, kept out of this header with the JSON
    // parser: calls `add` on each record of the table's text in order; `add`
    // returns the record's Id and whether it was new.
    static void ReadTable(const std::string& table, const std::string& text,
                          const std::function<std::pair<int, bool>(RecordReader&)>& add);
};
