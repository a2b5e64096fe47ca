/*
 * Turns the text of a table into records and draws results from the random groups. ReadTable()
 * walks the JSON array and leaves converting and storing each record to its callback; bad text or
 * shape ends in a ConfigError. getRanRes() draws by the rule of a group's first row.
 */
#include "config/cfg_mgr_parent.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/float_chars.h"
#include "platform/random.h"

std::string CfgMgrParent::TableText(const std::string& table, const std::string& path) {
    std::optional<std::string> text = vl::Resources::ReadText(path);
    if (!text)
        throw ConfigError(table, "missing: no resource " + path + " under " + vl::Resources::Root());
    return std::move(*text);
}

void CfgMgrParent::ReadTable(const std::string& table, const std::string& text,
                             const std::function<std::pair<int, bool>(RecordReader&)>& add) {
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number too large for a double (1e400).
        throw ConfigError(table, std::string("not JSON: ") + e.what());
    }
    if (!rows.is_array())
        throw ConfigError(table,
                          std::string("expected a JSON array of records, found ") + rows.type_name());
    std::map<int, int> firstIndex;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RecordReader r(table, static_cast<int>(i), rows[i]);
        auto [id, added] = add(r);
        if (!added) {
            // A refused record counts as a repeated Id: with Ids 4, 7, 4 the third names record
            // [0]. The "?" covers an Id refused by the callback but not met earlier in this call.
            auto seen = firstIndex.find(id);
            r.Fail("Id", "repeats the Id of record [" +
                             (seen == firstIndex.end() ? std::string("?")
                                                       : std::to_string(seen->second)) +
                             "]");
        }
        firstIndex.emplace(id, static_cast<int>(i));
    }
}

int CfgMgrParent::getRanRes(int randomId) {
    auto it = randomGroups.find(randomId);
    if (it == randomGroups.end() || it->second.empty())
        throw std::out_of_range("random group " + std::to_string(randomId) + " does not exist");
    const std::vector<RandomCell>& cells = it->second;
    switch (cells.front().randomType) {
        case static_cast<int>(RandomType::Probility):
            return WeightedRes(cells, vl::Random::Value());
        case static_cast<int>(RandomType::All):
            return cells[static_cast<std::size_t>(
                             vl::Random::Range(0, static_cast<int>(cells.size())))]
                .randomRes;
        default:
            // An unknown rule gives 0, the same value as a blank row.
            return 0;
    }
}

int CfgMgrParent::WeightedRes(const std::vector<RandomCell>& cells, float r) {
    float sum = 0;
    for (const RandomCell& c : cells) {
        sum += c.probility;
        if (r < sum) {
            if (c.randomRes != 0) return c.randomRes;
            break;
        }
    }
    return cells.back().randomRes;
}

// Drops the sign: -0.25 gives "25%". If formatting fails the text is "?%".
std::string CfgMgrParent::DbToPerctTxt(double num) {
    double v = std::fabs(num * 100);
    char buf[64];
    auto [end, ec] = vl::FloatChars::Format(buf, buf + sizeof buf, v, 15);
    std::string out = ec == std::errc() ? std::string(buf, end) : std::string("?");
    return out + "%";
}
