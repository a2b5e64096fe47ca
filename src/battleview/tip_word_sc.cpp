/*
 * Spawns a tip, sets its text and lets one upward tween carry it; the end of that tween returns it
 * to the pool.
 */
#include "battleview/tip_word_sc.h"

#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "ui/ui_mgr.h"

void TipWordSc::Show(const std::string& str, float _time) {
    UIMgr& mgr = UIMgr::Ins();
    if (!mgr.uiPool || !mgr.canvasTf) {
        vl::Log::Error("TipWordSc: no UI pool or canvas for the tip: " + str);
        return;
    }
    vl::Node* tip = mgr.uiPool->Spawn(TIP_WORD_NM, mgr.canvasTf);
    if (!tip) return;
    if (auto* label = tip->GetComponentInChildren<vl::Text>(true)) label->SetText(str);
    // A small random sideways shift keeps tips shown close together from lying exactly on one
    // another.
    tip->SetLocalPosition({vl::Random::Range(-5.0f, 5.0f), 0, 0});
    vl::Pool* pool = mgr.uiPool;
    vl::Tween::LocalMoveY(tip, RISE_TO, _time).OnComplete([pool, tip] {
        pool->Despawn(tip);
    });
}
