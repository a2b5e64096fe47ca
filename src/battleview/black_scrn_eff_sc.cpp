/*
 * Runs the fade as one tween sequence, started at each activation. The callback is static, so one
 * slot serves every instance, and whoever sets it last before the dark moment wins.
 */
#include "battleview/black_scrn_eff_sc.h"

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/sequence.h"
#include "platform/tween.h"
#include "ui/ui_mgr.h"

void BlackScrnEffSc::Show() {
    UIMgr& mgr = UIMgr::Ins();
    if (!mgr.uiPool || !mgr.canvasTf) {
        vl::Log::Error("BlackScrnEffSc: no UI pool or canvas for the fade");
        return;
    }
    mgr.uiPool->Spawn(BLACK_SCREEN_EFF, mgr.canvasTf);
}

void BlackScrnEffSc::OnCreate() {
    img = node()->GetComponent<vl::Image>();
}

void BlackScrnEffSc::OnActivate() {
    if (!img) return;
    img->SetColor(vl::Color(0, 0, 0, 0));
    node()->SetLocalPosition(vl::Vec3::Zero());
    vl::Sequence::Create(*node()->engine())
        .Append(vl::Tween::Fade(img, 1, FADE_TIME))
        .AppendCallback([] {
            // Looked up when the screen is black, not in Show(), so the value held at that moment
            // is the one that runs.
            if (darkestAct) darkestAct();
        })
        .Append(vl::Tween::Fade(img, 0, FADE_TIME))
        .OnComplete([this] {
            darkestAct = nullptr;
            // The node may have gone back to the pool by another way during the fade.
            if (vl::Pool* pool = UIMgr::Ins().uiPool; pool && pool->IsSpawned(node()))
                pool->Despawn(node());
        });
}
