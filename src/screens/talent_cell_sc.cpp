/*
 * Shows one talent and sells its next level. init takes the talent from the payload, and
 * updateView derives the texts and the button state from its level. OnInnerBtnClk pays through the
 * shared diamond counter, raises the level, refreshes the sibling cells and saves. The level L
 * doubles as an index: prices[L] is the cost of going from L to L + 1, nums[L - 1] the present
 * effect and nums[L] the next one.
 */
#include "screens/talent_cell_sc.h"

#include <string>

#include "config/cfg_mgr_parent.h"
#include "config/the_utils.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "screens/buy_burst.h"
#include "screens/diamond_sc.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"

namespace {
template <class T>
T* FindOn(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    return n ? n->GetComponent<T>() : nullptr;
}
}  // namespace

void TalentCellSc::OnCreate() {
    tName = FindOn<vl::Text>(node(), "tName");
    tip = FindOn<vl::Text>(node(), "tip");
    price = FindOn<vl::Text>(node(), "price");
    diamondIco = FindOn<vl::Image>(node(), "diamondIco");
    lvlUpBtn = node()->Find("lvlUpBtn");
    maxTxt = node()->Find("maxTxt");
}

void TalentCellSc::init(std::any obj) {
    CellSc::init(std::move(obj));
    // `obj` has been moved from, so the payload is read from dataObj. This form of any_cast throws
    // unless the stored type is exactly TalentCfgObj*, which is what TalentPanel puts in its list.
    data = std::any_cast<TalentCfgObj*>(dataObj);
    // A reused cell may have had its button hidden at the top level; updateView hides it again if
    // that still applies.
    if (lvlUpBtn) lvlUpBtn->SetActive(true);
    InitInnerBtn();
    updateView();
}

void TalentCellSc::updateView() {
    if (!data) return;
    const int L = data->lvl();
    const bool canRaise = L < TalentCfgObj::MAX_LVL;

    std::string name = data->tName + " Lv." + std::to_string(L);
    // Levels 0 and 1 keep the label's own colour; from 2 on it takes the grade colour.
    if (L >= 2) name = TheUtils::GetColStr(name, L);
    if (tName) tName->SetText(name);

    if (price) {
        // At level 2 this shows prices[2], the cost of level 3. At MAX_LVL the table is not read,
        // so it needs entries only for levels 0 to MAX_LVL - 1.
        price->SetText(canRaise ? std::to_string(data->prices.at(static_cast<size_t>(L))) : "");
        // A price the diamonds do not cover reads in the warning colour; the
        // button still takes the tap and refuses it as before.
        const bool short_ = canRaise && SaveData::Ins().diamond < data->prices.at(static_cast<size_t>(L));
        price->SetColor(vl::Color::FromHtml(short_ ? "#FF6B5E" : "#E7B84A").value_or(vl::Color::White()));
    }
    if (lvlUpBtn) lvlUpBtn->SetActive(canRaise);
    if (diamondIco) diamondIco->node()->SetActive(canRaise);
    if (maxTxt) maxTxt->SetActive(!canRaise);

    // Level 0 has no present effect and would index -1, so the first part stays empty; the line
    // breaks before the next level's text remain.
    const std::string now =
        L > 0 ? data->inititalTip + CfgMgrParent::DbToPerctTxt(data->nums.at(static_cast<size_t>(L - 1))) : "";
    const std::string next =
        canRaise ? "下一级：" + data->inititalTip + CfgMgrParent::DbToPerctTxt(data->nums.at(static_cast<size_t>(L)))
                 : "";
    if (tip) tip->SetText(now + "\n\n\n" + next);
}

void TalentCellSc::OnInnerBtnClk() {
    CellSc::OnInnerBtnClk();
    if (!data) return;
    const int L = data->lvl();
    // Stops a purchase at the top level, where prices holds no next step to rely on.
    if (L >= TalentCfgObj::MAX_LVL) return;
    if (!DiamondSc::Ins) {
        vl::Log::Error("TalentCellSc: no diamond counter is shown");
        return;
    }
    // Payment comes first: when ChangeNum returns false, the level is not raised and nothing is
    // saved.
    if (!DiamondSc::Ins->ChangeNum(-data->prices.at(static_cast<size_t>(L)))) return;
    data->SetLvl(L + 1);
    // Every cell's price may have become too dear now.
    if (vl::Node* list = node()->parent())
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* cell = list->child(i)->GetComponent<TalentCellSc>()) cell->updateView();
    GameSound::Play(Sfx::Purchase);
    // The loop above reaches this cell only through its parent, so this call also covers a cell
    // without one.
    updateView();
    // The bought level swells once, with the purchase's rays behind it.
    if (tName) {
        vl::Node* n = tName->node();
        BuyBurst::Rays(n, 160);
        // A quick second purchase would otherwise have two scalings pulling at the same label.
        vl::Tween::KillTweensOf(n);
        // The label grows to 1.25 in 0.12 s, then returns to 1.0 in 0.15 s. The node is looked up
        // again by id because it may be gone by then.
        vl::Tween::Scale(n, 1.25f, 0.12f).SetIgnoreTimeScale().OnComplete([id = n->id()] {
            if (vl::Node* m = vl::Node::FromId(id)) vl::Tween::Scale(m, 1.0f, 0.15f).SetIgnoreTimeScale();
        });
    }
    // Saved last, so the record is written after both the payment and the new level.
    SaveData::Ins().Save();
}
