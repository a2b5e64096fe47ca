/*
 * Builds a new endless fade sequence at each activation and kills it on deactivation, so no tween
 * works on a hidden star.
 */
#include "battleview/head_star_sc.h"

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/tween.h"

void HeadStarSc::OnCreate() {
    img = node()->GetComponent<vl::Image>();
}

void HeadStarSc::OnActivate() {
    if (!img) return;
    // Ends a pulse still held here, so two loops don't pull at one alpha.
    sequence.Kill();
    img->SetAlpha(1);
    sequence = vl::Sequence::Create(*node()->engine());
    sequence.Append(vl::Tween::Fade(img, 0.2f, 1.0f))
        .Append(vl::Tween::Fade(img, 1.0f, 1.0f))
        .SetLoops(-1);
}

void HeadStarSc::OnDeactivate() {
    sequence.Kill();
    vl::Tween::KillTweensOf(node());
    sequence = vl::Sequence();
}
