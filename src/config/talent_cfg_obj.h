#pragma once
// A talent with its parsed per-level values and prices. Its level lives only
// in the save record (SaveData::talLvls[Id - 1]), so the object and the record
// always agree; setting the level does not save.

#include <string>
#include <vector>

#include "config/talent_config.h"

class TalentCfgObj : public TalentConfig {
  public:
    // Parses `num` and `price` (std::invalid_argument on a piece that is not a
    // number) and takes the level already stored in the save record.
    explicit TalentCfgObj(const TalentConfig& obj);

    std::vector<int> prices;   // prices[k]: diamonds from level k to k + 1
    std::vector<double> nums;  // nums[k]: value at level k + 1
    std::string inititalTip;   // tip without its last character
    double currNum = 0;        // value at the current level, 0 at level 0

    int lvl() const;
    // Stores the level in the save record and recomputes currNum.
    void SetLvl(int v);

    static constexpr int MAX_LVL = 5;
};
