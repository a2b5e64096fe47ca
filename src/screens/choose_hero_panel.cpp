/*
 * Fills the hero screen from the hero table and the save record, and carries out purchases.
 * OnCreate looks up the child nodes and PopUp loads the list. After that every change goes through
 * UpdateView, which PopUp, a cell tap and a purchase all call. curData carries the shown hero from
 * UpdateView to the unlock button, so a purchase concerns the hero on display, not the current
 * one. Ownership is read again from SaveData::haveHeros on each refresh, so the save record must
 * change before UpdateView runs.
 */
#include "screens/choose_hero_panel.h"

#include <algorithm>
#include <string>

#include "battleview/tip_word_sc.h"
#include "config/cfg_mgr.h"
#include "platform/log.h"
#include "screens/buy_burst.h"
#include "screens/diamond_sc.h"
#include "screens/hero_cell_sc.h"
#include "screens/start_panel.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {
// Logs a missing node but not a node that lacks the component; both give null, so users of the
// result check it first.
template <class T>
T* FindOn(vl::Node* root, const char* path) {
    vl::Node* n = root->Find(path);
    if (!n) vl::Log::Error(std::string("ChooseHeroPanel: no child \"") + path + "\"");
    return n ? n->GetComponent<T>() : nullptr;
}
}  // namespace

void ChooseHeroPanel::OnCreate() {
    SlidePanel::OnCreate();
    list = FindOn<QScrollListSc>(node(), "Scroll View/Viewport/Content");
    heroDetailNmTxt = FindOn<vl::Text>(node(), "container/heroDetailNmTxt");
    heroDetailFig = FindOn<vl::Image>(node(), "container/heroDetailFig");
    if (vl::Node* box = node()->Find("PropertyBox")) {
        if (vl::Node* bar = box->Find("hpBar")) {
            hpBar = bar->GetComponent<vl::Slider>();
            hpBarTxt = bar->GetComponentInChildren<vl::Text>(true);
        }
        atkTxt = FindOn<vl::Text>(box, "atkTxt");
        defTxt = FindOn<vl::Text>(box, "defTxt");
    } else {
        vl::Log::Error("ChooseHeroPanel: no child \"PropertyBox\"");
    }
    skillTxt = FindOn<vl::Text>(node(), "SkillCell/skillTxt");
    ownedTxt = node()->Find("container/ownedTxt");
    unlockBtn = node()->Find("unlockBtn");
    if (unlockBtn) doPrice = FindOn<vl::Text>(unlockBtn, "doPrice");
    if (list) {
        list->OnCreate();
        if (list->firstCell) list->firstCell->AddComponent<HeroCellSc>();
    }
}

void ChooseHeroPanel::PopUp() {
    SlidePanel::PopUp();
    CfgMgr& cfg = CfgMgr::Ins();
    if (list) {
        list->dataList.clear();
        // The cells unpack exactly a const HeroConfig* with std::any_cast, which throws on another
        // type. The loop variable must stay a reference, so that the stored address is that of the
        // table entry.
        for (const HeroConfig& h : cfg.heros) list->dataList.emplace_back(&h);
    }
    const HeroConfig* current = cfg.heroConfigs.Find(SaveData::Ins().currHeroId);
    if (!current) vl::Log::Error("ChooseHeroPanel: no hero " + std::to_string(SaveData::Ins().currHeroId));
    UpdateView(current);
}

void ChooseHeroPanel::UpdateView(const HeroConfig* data) {
    // Set before the null check: with an unknown hero the old texts stay, but curData is null and
    // the unlock button does nothing.
    curData = data;
    if (list) list->updateView();
    if (!data) return;
    if (heroDetailNmTxt) heroDetailNmTxt->SetText(data->mName);
    if (heroDetailFig) heroDetailFig->SetSprite("hero_" + std::to_string(data->Id));
    if (hpBar) hpBar->SetValue(1);
    // This is the hero's base value, not a fight in progress, so both numbers are the same: hp 120
    // reads "120/120" beside a full bar.
    if (hpBarTxt) hpBarTxt->SetText(std::to_string(data->hp) + "/" + std::to_string(data->hp));
    if (atkTxt) atkTxt->SetText(std::to_string(data->atkPoint));
    if (defTxt) defTxt->SetText(std::to_string(data->defPoint));
    if (skillTxt) {
        if (const SkillConfig* skill = CfgMgr::Ins().skillConfigs.Find(data->skillId))
            skillTxt->SetText("<b>-" + skill->skillName + "-</b>\n" + skill->tip);
        else
            skillTxt->SetText("");
    }
    const auto& owned = SaveData::Ins().haveHeros;
    const bool have = std::find(owned.begin(), owned.end(), data->Id) != owned.end();
    if (unlockBtn) unlockBtn->SetActive(!have);
    if (ownedTxt) ownedTxt->SetActive(have);
    if (!have && doPrice) doPrice->SetText(std::to_string(data->price));
}

void ChooseHeroPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    if (!curClickBtn) return;
    const std::string& name = curClickBtn->name();
    if (name == "unlockBtn") {
        if (!curData) return;
        if (!DiamondSc::Ins) {
            vl::Log::Error("ChooseHeroPanel: no diamond counter is shown");
            return;
        }
        // Payment comes before the grant. With a price of 300 and 200 diamonds ChangeNum refuses,
        // shows its own tip, and nothing below runs.
        if (!DiamondSc::Ins->ChangeNum(-curData->price)) return;
        SaveData& sd = SaveData::Ins();
        sd.haveHeros.push_back(curData->Id);
        TipWordSc::Show("获得：" + curData->mName);
        GameSound::Play(Sfx::Purchase);
        // Runs after the push_back, so the hero now counts as owned: the unlock button gives way
        // to ownedTxt and the cells are refreshed from the new record.
        UpdateView(curData);
        // The hero just bought flashes, in the detail and in its cell.
        if (heroDetailFig) BuyBurst::Play(heroDetailFig->node());
        if (list)
            for (CellSc* c : list->viewList)
                if (auto* h = dynamic_cast<HeroCellSc*>(c); h && h->data && h->data->Id == curData->Id && h->heroIco)
                    BuyBurst::Play(h->heroIco->node());
        // One save after both the debit and the grant, so the record is not written with the
        // diamonds gone and the hero missing.
        sd.Save();
    } else if (name == "CloseBtn") {
        // Taps in the list may have changed the current hero, so the start panel is refreshed on
        // closing.
        if (StartPanel* start = UIMgr::GU<StartPanel>()) start->UpdateView();
    }
}
