/*
 * Keeps the label in step with SaveData::diamond, which ChangeNum changes in place before it
 * redraws. The balance lives only in the save record, so the label is redrawn whenever the counter
 * is activated.
 */
#include "screens/diamond_sc.h"

#include <cstdint>
#include <string>

#include "battleview/tip_word_sc.h"
#include "screens/buy_burst.h"
#include "platform/node.h"
#include "shell/currency.h"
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

bool DiamondSc::ChangeNum(int num) {
    int& diamond = SaveData::Ins().diamond;
    // Zero takes this branch too: a price of 0 succeeds without the paying flash.
    if (num >= 0) {
        diamond = Currency::Credit(diamond, num);
        UpdateView();
        return true;
    }
    // Widened before negating, because the lowest int has no positive int counterpart. An empty
    // result means refusal and leaves the balance untouched.
    std::optional<int> left = Currency::Debit(diamond, -static_cast<long long>(num));
    if (!left) {
        TipWordSc::Show("钻石不足");
        GameSound::Play(Sfx::Refused);
        return false;
    }
    diamond = *left;
    UpdateView();
    // The count that paid flashes with the thing bought: rays round its pill,
    // the number swelling.
    BuyBurst::Rays(node(), 160);
    if (txt) BuyBurst::Swell(txt->node(), 1.3f);
    return true;
}
