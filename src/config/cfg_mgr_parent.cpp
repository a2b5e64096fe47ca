#include "config/cfg_mgr_parent.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/float_chars.h"
#include "platform/random.h"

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

std::string CfgMgrParent::DbToPerctTxt(double num) {
    double v = std::fabs(num * 100);
    char buf[64];
    auto [end, ec] = vl::FloatChars::Format(buf, buf + sizeof buf, v, 15);
    std::string out = ec == std::errc() ? std::string(buf, end) : std::string("?");
    return out + "%";
}
