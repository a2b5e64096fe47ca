#include "screens/diamond_sc.h"

#include <cstdint>
#include <string>

#include "battleview/tip_word_sc.h"
#include "platform/node.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"

void DiamondSc::OnCreate() { txt = node()->GetComponentInChildren<vl::Text>(true); }

void DiamondSc::OnActivate() {
    QSceneSingleton<DiamondSc>::OnActivate();
    UpdateView();
}

void DiamondSc::UpdateView() {
    if (!txt) txt = node()->GetComponentInChildren<vl::Text>(true);
    if (txt) txt->SetText(std::to_string(SaveData::Ins().diamond));
}

namespace {
// The balance is a 32-bit count that wraps like one (a corrupt record must
// not make the sum undefined).
int Add32(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

bool DiamondSc::ChangeNum(int num) {
    int& diamond = SaveData::Ins().diamond;
    if (num >= 0) {
        diamond = Add32(diamond, num);
        UpdateView();
        return true;
    }
    const int left = Add32(diamond, num);
    if (left < 0) {
        TipWordSc::Show("钻石不足");
        GameSound::Play(Sfx::Refused);
        return false;
    }
    diamond = left;
    UpdateView();
    return true;
}
