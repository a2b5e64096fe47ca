/*
 * Shows one monster unit and keeps the picture in step with its status. OnCreate makes the unit
 * and finds the star marks; InitData fills the unit for a floor and hands over to InitView, which
 * undoes what Disappear did to figure, name and bar. The same view serves one monster after
 * another, so an emptied view stays where it is and onClk goes by the unit's status.
 */
#include "battleview/monster_sc.h"

#include "battleview/bar_par_sc.h"
#include "battleview/head_star_sc.h"
#include "config/cfg_mgr.h"
#include "config/monster_config.h"
#include "config/the_utils.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "run/drop_item_sc.h"
#include "run/first_run_hints.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

namespace {

HeadStarSc* StarOn(vl::Node* view, const char* name) {
    vl::Node* n = view->FindDeep(name);
    return n ? n->GetComponent<HeadStarSc>() : nullptr;
}

void Show(HeadStarSc* star, bool on) {
    // A view without this mark is allowed, so a missing star is passed over.
    if (star) star->node()->SetActive(on);
}

}  // namespace

void MonsterSc::OnCreate() {
    BattleSc::OnCreate();
    monsterUnit = std::make_shared<MonsterUnit>();
    mBattleUnit = monsterUnit.get();
    starIco = StarOn(node(), "starIco");
    colorStarIco = StarOn(node(), "colorStarIco");
    hideStars();
    if (auto* btn = node()->GetComponent<vl::Button>()) btn->AddListener([this] { onClk(); });
}

void MonsterSc::OnActivate() {
    BattleSc::OnActivate();
    beAtkMoveBack = -20;
    atkMoveFront = -30;
    mNameTxt = avatorTf ? avatorTf->GetComponentInChildren<vl::Text>(true) : nullptr;
}

void MonsterSc::onClk() {
    // A view whose monster has left the floor is an empty spot: nothing to show.
    if (monsterUnit->currStatus != MonsterStatus::Alive) return;
    SomeUtils::BtnClkEff(node());
    if (const auto& open = UIMgr::Ins().links().openMonsterDlg)
        open(monsterUnit->rMnsterId);
    else
        vl::Log::Info("MonsterSc: no monster detail dialog yet (monster " +
                      std::to_string(monsterUnit->rMnsterId) + ")");
}

void MonsterSc::InitData(int floorId) {
    // The unit keeps a pointer to the floor's row, and it is set before the unit's own InitData
    // runs.
    monsterUnit->floorMnstrCfg = &CfgMgr::Ins().GetFloorCfg(floorId);
    InitUnit();
    monsterUnit->InitData(false);
    InitView();
}

void MonsterSc::InitView() {
    if (hpBarParSc) hpBarParSc->node()->SetActive(true);
    if (mBackIco) {
        // A fade begun by Disappear may still be running; left alive, it would go on to fade out
        // the new monster.
        vl::Tween::KillTweensOf(mBackIco->node());
        mBackIco->SetColor(vl::Color::White());
        mBackIco->SetSprite(SpriteOf(monsterUnit->rMnsterId));
    }
    if (mNameTxt) {
        vl::Tween::KillTweensOf(mNameTxt->node());
        mNameTxt->SetAlpha(1);
        if (const MonsterConfig* cfg = monsterUnit->monsterConfig)
            mNameTxt->SetText(TheUtils::GetColStr(cfg->mName, cfg->lvlOrder));
    }
    hideStars();
    UpdateView();
}

void MonsterSc::Disappear(bool soon) {
    const float time = soon ? 0.0f : DISAPPEAR_TIME;
    // Both are handled through their common base; either may be null and is then skipped.
    for (vl::Graphic* g : {static_cast<vl::Graphic*>(mBackIco), static_cast<vl::Graphic*>(mNameTxt)}) {
        if (!g) continue;
        vl::Tween::KillTweensOf(g->node());
        if (soon)
            g->SetAlpha(0);
        else
            vl::Tween::Fade(g, 0, time);
    }
    hideStars();
    if (hpBarParSc) hpBarParSc->node()->SetActive(false);
    // Set at once, not at the end of the fade, so a tap during the fade already finds no living
    // monster.
    monsterUnit->currStatus = MonsterStatus::Dead;
}

void MonsterSc::BeEaten() {
    Disappear(true);
    // Must come after Disappear, which sets Dead and would overwrite this status.
    monsterUnit->currStatus = MonsterStatus::Eeten;
    SaveData::Ins().mapMstDts[0].clear();
}

void MonsterSc::CleanBack() {
    BattleSc::CleanBack();
    if (mBackIco) mBackIco->SetAlpha(1);
    if (mNameTxt) mNameTxt->SetAlpha(1);
    // Half the width of the opponent's figure, or 0 when there is no opponent, view or picture to
    // measure.
    float opponentHalf = 0;
    if (BattleUnit* hero = monsterUnit->beAtkUnit)
        if (auto* view = dynamic_cast<BattleSc*>(hero->battleSc); view && view->mBackIco)
            opponentHalf = view->mBackIco->node()->size().x / 2;
    vl::Vec3 p = node()->localPosition();
    // Starts half a canvas plus that half figure to the right: with a figure 200 wide, 100 beyond
    // half the canvas width. The glide below then brings it to originalX.
    p.x = opponentHalf + static_cast<float>(static_cast<int>(vl::Engine::kCanvasWidth) / 2);
    node()->SetLocalPosition(p);
    vl::Tween::LocalMoveX(node(), originalX, 1.0f);
}

void MonsterSc::ShowStarIco() {
    Show(starIco, true);
    FirstRunHints::Offer(FirstRunHints::Hint::Star);
}

void MonsterSc::ShowColorStarIco() {
    Show(colorStarIco, true);
    FirstRunHints::Offer(FirstRunHints::Hint::Star);
}

void MonsterSc::ShowDrop() {
    DropItemSc::Show();
}

void MonsterSc::hideStars() {
    Show(starIco, false);
    Show(colorStarIco, false);
}
