/*
 * Flies a pooled item out of the monster, pays its gold into the run and hands the item back to
 * the pool. Show spawns it, OnActivate schedules anim, and the end of the flight calls dropEnd,
 * which pays and raises the gold text. Recall can break in at any stage. Both ways out go through
 * payOut, where paid_ keeps the gold from being added twice in one spawn.
 */
#include "run/drop_item_sc.h"

#include <string>

#include "battle/battle_math.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "config/cfg_mgr.h"
#include "config/the_utils.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "run/map_panel.h"
#include "shell/currency.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

namespace {

template <class T>
T* On(vl::Node* root, const char* name) {
    vl::Node* n = root->Find(name);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

int DropItemSc::GoldFor(int gold, double goldAddRate) {
    // The rate is a fraction on top of the base: 100 gold at a rate of 0.25 pays 125.
    return battle_math::TruncToInt((1 + goldAddRate) * gold);
}

void DropItemSc::Show() {
    MapPanel* mp = UIMgr::GU<MapPanel>();
    vl::Pool* pool = UIMgr::Ins().uiPool;
    if (!mp || !mp->monsterSc || !pool) {
        vl::Log::Error("DropItemSc: no run panel, monster or pool for the drop");
        return;
    }
    vl::Node* item = pool->Spawn(DROP_ITEM_NAME, mp->monsterSc->node()->parent());
    if (!item) return;
    // The id is set only after Spawn has returned. This is why OnActivate delays anim, which would
    // otherwise look up the id of an earlier use.
    if (auto* sc = item->GetComponent<DropItemSc>())
        sc->dropId = CfgMgr::Ins().GetFloorCfg(SaveData::Ins().floorNum).stepNum;
}

void DropItemSc::Recall(vl::Node* root, bool pay) {
    vl::Pool* pool = UIMgr::Ins().uiPool;
    if (!root || !pool) return;
    for (DropItemSc* d : root->GetComponentsInChildren<DropItemSc>()) {
        // An item already back in the pool is passed over, so it is neither paid nor despawned
        // again.
        if (!pool->IsSpawned(d->node())) continue;
        // For a drop whose gold text is already rising this adds nothing, since dropEnd has paid
        // it.
        if (pay) d->payOut();
        // Despawning kills the tweens and timed calls of the item's tree.
        pool->Despawn(d->node());
    }
}

int DropItemSc::payOut() {
    if (paid_) return 0;
    paid_ = true;
    if (!data) data = CfgMgr::Ins().dropConfigs.Find(dropId);
    MapPanel* mp = UIMgr::GU<MapPanel>();
    const double rate = mp->heroSc ? mp->heroSc->heroUnit->goldAddRate : 0.0;
    // A drop without a table entry counts as 0 gold, and a panel without a hero as rate 0.
    const int amount = GoldFor(data ? data->gold : 0, rate);
    mp->SetGold(Currency::Credit(mp->gold(), amount));
    SaveData::Ins().SaveSoon();
    return amount;
}

void DropItemSc::OnCreate() {
    back = On<vl::Image>(node(), "back");
    nameTxt = On<vl::Text>(node(), "nameTxt");
    goldTxt = On<vl::Text>(node(), "goldTxt");
    if (goldTxt) goldTxt->node()->SetActive(false);
}

void DropItemSc::OnActivate() {
    // Pooled items are used again with their old fields, so a flag left set would make the next
    // drop pay nothing.
    paid_ = false;
    // The item's own: a despawn (the run's end) takes it along.
    SomeUtils::WaitOneFrame(node(), [this] { anim(); });
}

void DropItemSc::anim() {
    data = CfgMgr::Ins().dropConfigs.Find(dropId);
    if (!data) {
        vl::Log::Error("DropItemSc: no drop " + std::to_string(dropId));
        return;
    }
    // The fades in dropEnd left both parts at alpha 0 if the item has flown before.
    if (back) back->SetAlpha(1);
    if (nameTxt) {
        nameTxt->SetAlpha(1);
        nameTxt->SetText(TheUtils::GetColStr(data->dName, data->Id));
    }
    MapPanel* mp = UIMgr::GU<MapPanel>();
    startP = mp->monsterSc->node()->localPosition() + vl::Vec3(50, 0, 0);
    node()->SetLocalPosition(startP);
    const int a = vl::Random::Range(30, 60);
    const int b = vl::Random::Range(40, 50);
    GameSound::Play(Sfx::CoinDrop);
    // The rise ends at 0.5 s, just as the fall to 60 below the start begins, and that lands at 0.8
    // s. The sideways move lasts 1 s and the pause 0.6 s more, so dropEnd comes at about 1.6 s.
    vl::Sequence::Create(*node()->engine())
        .Append(vl::Tween::LocalMoveX(node(), startP.x + static_cast<float>(a), 1.0f))
        .Insert(0, vl::Tween::LocalMoveY(node(), startP.y + static_cast<float>(b), 0.5f)
                       .SetEase(vl::Ease::OutCirc))
        .Insert(0.5f, vl::Tween::LocalMoveY(node(), startP.y - 60, 0.3f).SetEase(vl::Ease::OutBounce))
        .AppendInterval(0.6f)
        .OnComplete([this] { dropEnd(); });
}

void DropItemSc::dropEnd() {
    if (back) vl::Tween::Fade(back, 0, 0.5f);
    if (nameTxt) vl::Tween::Fade(nameTxt, 0, 0.5f);
    // The payment comes before the check for goldTxt, so the gold does not depend on the label.
    const int amount = payOut();
    GameSound::Play(Sfx::CoinPickup);
    if (!goldTxt) return;
    goldTxt->node()->SetActive(true);
    goldTxt->SetText("+" + std::to_string(amount) + "金币");
    // The previous use left the text 20 units up, so it is put back before it rises again.
    goldTxt->node()->SetLocalPosition(vl::Vec3::Zero());
    // The rise takes 1 s and the fades above 0.5 s, so the item has faded out before it is
    // despawned.
    vl::Tween::LocalMoveY(goldTxt->node(), 20, 1.0f).OnComplete([this] {
        goldTxt->node()->SetActive(false);
        if (vl::Pool* pool = UIMgr::Ins().uiPool; pool && pool->IsSpawned(node())) pool->Despawn(node());
    });
}
