#include "config/talent_cfg_obj.h"

#include "platform/utf8.h"
#include "shell/some_utils.h"
#include "shell/save_data.h"

TalentCfgObj::TalentCfgObj(const TalentConfig& obj) {
    CopyField(obj, *this);
    prices = SomeUtils::SpliteCfg(price);
    nums = SomeUtils::SpliteCfgToDb(num);
    // The tip is Chinese text: drop its last character, not its last byte.
    inititalTip = tip;
    vl::DropLastUtf8Char(inititalTip);
    SetLvl(lvl());
}

int TalentCfgObj::lvl() const {
    return SaveData::Ins().talLvls.at(static_cast<std::size_t>(Id - 1));
}

void TalentCfgObj::SetLvl(int v) {
    SaveData::Ins().talLvls.at(static_cast<std::size_t>(Id - 1)) = v;
    currNum = v >= 1 ? nums.at(static_cast<std::size_t>(v - 1)) : 0;
}
