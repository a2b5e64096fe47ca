/*
 * Turns one reusable view into whichever floor its number says, with the label, the height in the
 * column and a fresh monster to match. Its two monster views trade places: a sweep slides the
 * waiting one in, and the swap at the end of the slide makes it current before the run panel
 * starts the fight. SetNum comes first; LoadSaveDt, FirstKill and PassedFloor then adjust what it
 * laid out. The slides belong to the run panel's run scope, so ending the run also drops the step
 * that follows each slide.
 */
#include "run/floor_sc.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "battleview/monster_sc.h"
#include "config/cfg_mgr.h"
#include "config/the_utils.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "run/choose_wish_dlg.h"
#include "run/first_run_hints.h"
#include "run/map_panel.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

namespace {

MonsterSc* MonsterOn(vl::Node* floor, const char* name) {
    vl::Node* n = floor->Find(name);
    return n ? n->GetComponent<MonsterSc>() : nullptr;
}

void SetLocalX(vl::Node* n, float x) {
    vl::Vec3 p = n->localPosition();
    p.x = x;
    n->SetLocalPosition(p);
}

}  // namespace

void SortFloors(std::vector<FloorSc*>& floors) {
    // Only the pointers move, so after a sort the front is the highest floor on screen and the
    // back the deepest.
    std::stable_sort(floors.begin(), floors.end(),
                     [](const FloorSc* a, const FloorSc* b) { return a->orderNum < b->orderNum; });
}

void FloorSc::OnCreate() {
    if (vl::Node* n = node()->Find("FloorNum")) mFloorNum = n->GetComponent<vl::Text>();
    mLeftFloor = node()->Find("LeftFloor");
    inMonsterSc = MonsterOn(node(), "InMonsterPre");
    outMonsterSc = MonsterOn(node(), "OutMonsterPre");
    // The rest places are read once, here, before a slide can have moved either view.
    if (inMonsterSc) inX = inMonsterSc->node()->localPosition().x;
    if (outMonsterSc) outX = outMonsterSc->node()->localPosition().x;
    if (vl::Node* n = node()->Find("wishPool")) wishPool = n->GetComponent<vl::Button>();
    // One listener for the view's life; a hidden pool cannot be tapped.
    if (wishPool) wishPool->AddListener([this] { wishClk(); });
}

void FloorSc::OnActivate() {
    // An odd number of sweeps leaves the two roles swapped, so activation puts both views home and
    // pairs the roles with them again.
    if (inMonsterSc) SetLocalX(inMonsterSc->node(), inX);
    if (outMonsterSc) SetLocalX(outMonsterSc->node(), outX);
    currMnstSc = inMonsterSc;
    nextMnstSc = outMonsterSc;
}

void FloorSc::wishClk() {
    if (!wishPool) return;
    SomeUtils::BtnClkEff(wishPool->node());
    if (auto* dlg = UIMgr::GU<ChooseWishDlg>()) dlg->PopUp(std::any{});
}

void FloorSc::SetNum(int n) {
    // Stored before the range check, so a hidden view past the last floor still sorts to the
    // bottom.
    orderNum = n;
    if (n > TheUtils::LAST_FLOOR_NUM) {
        node()->SetActive(false);
        return;
    }
    // Showing the view again resets its monster views to their places.
    node()->SetActive(true);
    floorCfg = &CfgMgr::Ins().GetFloorCfg(n);
    if (mFloorNum)
        mFloorNum->SetText(TheUtils::GetColStr("第" + std::to_string(n) + "层", floorCfg->stepNum));
    if (wishPool) wishPool->node()->SetActive(false);
    if (currMnstSc) currMnstSc->InitData(n);
    if (nextMnstSc) nextMnstSc->Disappear(true);
    vl::Vec3 first = UIMgr::GU<MapPanel>()->firstFloorP;
    // Floor 3 hangs 2 * 400 = 800 below the first floor's place; the run panel raises the whole
    // column by as much when the hero stands there.
    node()->SetLocalPosition(first - vl::Vec3(0, FLOOR_GAP * static_cast<float>(n - 1), 0));
    if (mLeftFloor) {
        // A slide still running would carry the ledge off again after the reset.
        vl::Tween::KillTweensOf(mLeftFloor);
        SetLocalX(mLeftFloor, 0);
    }
}

void FloorSc::LoadSaveDt(const std::vector<int>& arr) {
    if (!currMnstSc) return;
    if (arr.empty()) {
        currMnstSc->Disappear(true);
        // This status makes the next save entry empty again and lets the run panel refuse to
        // devour here.
        currMnstSc->monsterUnit->currStatus = MonsterStatus::BeEatenBefore;
        return;
    }
    currMnstSc->monsterUnit->LoadSaveDt(arr);
    currMnstSc->monsterUnit->InitData(true);
    currMnstSc->InitView();
}

void FloorSc::FirstKill() {
    if (floorCfg && floorCfg->wishRdId > 0 && wishPool) {
        wishPool->node()->SetActive(true);
        FirstRunHints::Offer(FirstRunHints::Hint::WishPool);
    }
}

void FloorSc::PassedFloor() {
    if (currMnstSc) currMnstSc->Disappear(true);
    if (mLeftFloor) SetLocalX(mLeftFloor, JUMP_FLOOR_P.x);
}

void FloorSc::CleanAddMonster() {
    if (!nextMnstSc) return;
    nextMnstSc->InitData(orderNum);
    // The slide, and the fight it starts, belong to the run.
    vl::Tween::LocalMoveX(nextMnstSc->node(), inX, CLEAN_ADD_TIME)
        .SetOwner(UIMgr::GU<MapPanel>()->runScope())
        .OnComplete([this] { addEnd(); });
}

void FloorSc::addEnd() {
    // The swap must come before InitFloor, which takes its opponent from currMnstSc. The beaten
    // view goes back to outX, ready for the next sweep.
    std::swap(currMnstSc, nextMnstSc);
    SetLocalX(nextMnstSc->node(), outX);
    UIMgr::GU<MapPanel>()->InitFloor();
}

void FloorSc::JumpFloor() {
    if (wishPool) wishPool->node()->SetActive(false);
    if (!mLeftFloor) return;
    // The ledge's slide, and the fall after it, belong to the run.
    vl::Tween::LocalMoveX(mLeftFloor, JUMP_FLOOR_P.x, JUMP_TIME)
        .SetOwner(UIMgr::GU<MapPanel>()->runScope())
        .OnComplete([] { UIMgr::GU<MapPanel>()->Fall(); });
}
