#include "config/talent_cfg_obj.h"

#include "shell/some_utils.h"
#include "shell/save_data.h"

namespace {
// The tip is Chinese text: drop its last UTF-8 character, not its last byte.
std::string DropLastChar(std::string s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
    return s;
}
}  // namespace

TalentCfgObj::TalentCfgObj(const TalentConfig& obj) {
    CopyField(obj, *this);
    prices = SomeUtils::SpliteCfg(price);
    nums = SomeUtils::SpliteCfgToDb(num);
    inititalTip = DropLastChar(tip);
    SetLvl(lvl());
}

int TalentCfgObj::lvl() const {
    return SaveData::Ins().talLvls.at(static_cast<std::size_t>(Id - 1));
}

void TalentCfgObj::SetLvl(int v) {
    SaveData::Ins().talLvls.at(static_cast<std::size_t>(Id - 1)) = v;
    currNum = v >= 1 ? nums.at(static_cast<std::size_t>(v - 1)) : 0;
}
