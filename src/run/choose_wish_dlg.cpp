/*
 * Keeps an offer of wishes until it is taken or traded for gold, and bends a floor's monster odds
 * towards the active wish. PopUp fills wList when it is empty, and ChooseOneWish empties it again.
 * LaunchWish works apart from the offer: it reads the wish id from the save record and writes
 * straight into the shared random group of CfgMgr. The old odds stay in this dialog, so
 * RestoreProbs has to run on the same instance to undo them.
 */
#include "run/choose_wish_dlg.h"

#include <algorithm>
#include <string>

#include "battle/hero_unit.h"
#include "battle/monster_obj.h"
#include "battleview/hero_sc.h"
#include "battleview/tip_word_sc.h"
#include "config/cfg_mgr.h"
#include "config/const_cfg.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "run/floor_sc.h"
#include "run/map_panel.h"
#include "run/wish_cell_sc.h"
#include "shell/currency.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/ui_mgr.h"

// Wishes 1 to 5 each stand for four consecutive kinds, so wish 3 gives 9 to 12. An unknown id
// gives an empty list.
std::vector<int> ChooseWishDlg::TargetKinds(int wishId, const std::vector<int>& devoured) {
    switch (wishId) {
        case 1: return {1, 2, 3, 4};
        case 2: return {5, 6, 7, 8};
        case 3: return {9, 10, 11, 12};
        case 4: return {13, 14, 15, 16};
        case 5: return {17, 18, 19, 20};
        case 6: return devoured;
        case 7: return {ConstCfg::CMN_MNSTR_ID};
        default: return {};
    }
}

void ChooseWishDlg::OnCreate() {
    DialogPanel::OnCreate();
    if (vl::Node* btn = node()->Find("exchangeBtn"))
        if (auto* t = btn->GetComponentInChildren<vl::Text>(true))
            t->SetText("兑换 " + std::to_string(ConstCfg::WISH_GOLD) + "金币");
    if (vl::Node* n = node()->Find("chooseList")) chooseList = n->GetComponent<QScrollListSc>();
    if (chooseList) {
        chooseList->OnCreate();
        if (chooseList->firstCell) chooseList->firstCell->AddComponent<WishCellSc>();
    } else {
        vl::Log::Error("ChooseWishDlg: the layout has no chooseList");
    }
    mp = UIMgr::GU<MapPanel>();
}

void ChooseWishDlg::PopUp(std::any obj) {
    DialogPanel::PopUp(std::move(obj));
    if (wList.empty()) {
        CfgMgr& cfg = CfgMgr::Ins();
        const int group = cfg.GetFloorCfg(SaveData::Ins().floorNum).wishRdId;
        // An id missing from the wish table is logged and skipped, so the offer can be shorter
        // than OFFER_COUNT. If no draw succeeds, wList stays empty and the next opening draws
        // again.
        for (int i = 0; i < OFFER_COUNT; ++i) {
            const int id = cfg.getRanRes(group);
            if (const WishConfig* w = cfg.wishConfigs.Find(id))
                wList.push_back(w);
            else
                vl::Log::Error("ChooseWishDlg: wish group " + std::to_string(group) + " gave unknown wish " +
                               std::to_string(id));
        }
    }
    if (!chooseList) return;
    // The list gets its own copy of the pointers, so clearing wList later does not touch the rows
    // on show.
    chooseList->dataList.assign(wList.begin(), wList.end());
    chooseList->updateView();
}

void ChooseWishDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn) return;
    if (curClickBtn->name() == "exchangeBtn") {
        // A second tap while the dialog shrinks away is already refused by the
        // base; an offer already taken pays nothing either.
        if (wList.empty() || !mp) return;
        // The gold goes in before ChooseOneWish, so the save requested there comes after the
        // change.
        mp->SetGold(Currency::Credit(mp->gold(), ConstCfg::WISH_GOLD));
        GameSound::Play(Sfx::CoinPickup);
        TipWordSc::Show("金币+" + std::to_string(ConstCfg::WISH_GOLD));
        ChooseOneWish();
    }
}

void ChooseWishDlg::ChooseOneWish() {
    // An empty wList is what makes OnBtnClick refuse a further exchange and PopUp draw a new
    // offer.
    wList.clear();
    if (mp && mp->currFloorSc && mp->currFloorSc->wishPool) mp->currFloorSc->wishPool->node()->SetActive(false);
    CloseView();
    SaveData::Ins().SaveSoon();
}

// A set cacheRandomId means that a wish is applied. It is reset here, so a second call writes
// nothing and returns false. Values go back by position, which holds only while the group keeps
// its cell order.
bool ChooseWishDlg::RestoreProbs() {
    if (!cacheRandomId) return false;
    auto it = CfgMgr::Ins().randomGroups.find(*cacheRandomId);
    if (it != CfgMgr::Ins().randomGroups.end())
        for (std::size_t i = 0; i < it->second.size() && i < cacheRdProbs.size(); ++i)
            it->second[i].probility = cacheRdProbs[i];
    cacheRandomId.reset();
    return true;
}

void ChooseWishDlg::LaunchWish() {
    SaveData& save = SaveData::Ins();
    // Zero means that no wish is active.
    if (save.wishId == 0) return;
    CfgMgr& cfg = CfgMgr::Ins();
    const WishConfig* w = cfg.wishConfigs.Find(save.wishId);
    if (!w) {
        vl::Log::Error("ChooseWishDlg: no wish " + std::to_string(save.wishId) + " in the wish table");
        return;
    }
    // The kinds are read from the hero at the moment of the call, so wish 6 can favour other kinds
    // each time it is applied.
    std::vector<int> devoured;
    if (mp && mp->heroSc && mp->heroSc->heroUnit)
        for (const auto& m : mp->heroSc->heroUnit->monsterObjs)
            if (m) devoured.push_back(m->Id);
    const std::vector<int> targets = TargetKinds(w->Id, devoured);
    // Wishing for the devoured kinds with nothing devoured does nothing at all.
    if (w->Id == 6 && targets.empty()) return;

    const int groupId = cfg.GetFloorCfg(save.floorNum).randomId;
    auto git = cfg.randomGroups.find(groupId);
    if (git == cfg.randomGroups.end()) {
        vl::Log::Error("ChooseWishDlg: no monster group " + std::to_string(groupId));
        return;
    }
    // Applied already (the run panel entered again): start from the group's own values.
    RestoreProbs();
    // The iterator found above is still good here, because RestoreProbs changes probabilities in
    // place and neither adds nor removes groups.
    std::vector<RandomCell>& group = git->second;

    if (mp && mp->cleanTitleTxt) mp->cleanTitleTxt->SetText(w->wName);
    TipWordSc::Show("开启：" + w->wName);
    GameSound::Play(Sfx::Wish);

    const float p = w->probility;
    // The wish's probability is split evenly: 0.6 over four kinds gives each 0.15. The test for an
    // empty list avoids a division by zero.
    const float share = targets.empty() ? 0 : p / static_cast<float>(targets.size());
    float s = 0;
    std::vector<float> cache;
    std::vector<RandomCell*> others;
    // Each old value is cached before its cell can be overwritten, in the order RestoreProbs reads
    // them back. The other cells are only collected here, since their new values need the full sum
    // s of the old target odds.
    for (RandomCell& cell : group) {
        cache.push_back(cell.probility);
        if (std::find(targets.begin(), targets.end(), cell.randomRes) != targets.end()) {
            s += cell.probility;
            cell.probility = share;
        } else {
            others.push_back(&cell);
        }
    }
    // The rest shrink by one common factor and keep their proportions to each other. With p = 0.6
    // and s = 0.2, a cell of 0.4 becomes 0.4 * 0.4 / 0.8 = 0.2, and the others together go from
    // 0.8 to 0.4.
    for (RandomCell* cell : others) cell->probility = (1 - p) * cell->probility / (1 - s);
    cacheRdProbs = std::move(cache);
    // The id is stored together with the values; without it RestoreProbs would take the group as
    // unchanged.
    cacheRandomId = groupId;
}
