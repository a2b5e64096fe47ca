/*
 * Plays a short purchase effect from two independent parts: a temporary rays node that grows and
 * fades, and a scale bounce on the bought thing itself. Completion callbacks look nodes up by id,
 * because a node may be gone before its tween ends.
 */
#include "screens/buy_burst.h"

#include <algorithm>

#include "platform/image.h"
#include "platform/tween.h"

void BuyBurst::Play(vl::Node* thing, float minSize, float swell) {
    Rays(thing, minSize);
    Swell(thing, swell);
}

void BuyBurst::Swell(vl::Node* thing, float swell) {
    if (!thing) return;
    // The thing swells and settles back to its own size (the layouts' 1; a
    // second purchase mid-swell starts from there again).
    const vl::Vec3 rest{1, 1, 1};
    vl::Tween::KillTweensOf(thing);
    thing->SetLocalScale(rest);
    // The rise takes 0.45 * 0.4 = 0.18 s and the return 0.27 s, together as long as the rays.
    vl::Tween::Scale(thing, {rest.x * swell, rest.y * swell, rest.z}, kSeconds * 0.4f)
        .SetEase(vl::Ease::OutQuad)
        .SetIgnoreTimeScale()
        .SetCosmetic()
        .OnComplete([id = thing->id(), rest] {
            if (vl::Node* n = vl::Node::FromId(id))
                vl::Tween::Scale(n, rest, kSeconds * 0.6f).SetEase(vl::Ease::OutBack).SetIgnoreTimeScale().SetCosmetic();
        });
}

void BuyBurst::Rays(vl::Node* thing, float minSize) {
    if (!thing || !thing->parent()) return;
    vl::Node* parent = thing->parent();
    vl::Node* rays = vl::Node::Create(kNodeName, parent);
    rays->SetSiblingIndex(thing->siblingIndex());  // just under the thing
    // Half as large again as the longer side, within limits: 100 x 80 gives 150, raised to the
    // default 160, and 300 x 200 gives 450, cut to 400. minSize must not exceed 400, or std::clamp
    // is undefined.
    const float size = std::clamp(std::max(thing->size().x, thing->size().y) * 1.5f, minSize, 400.0f);
    rays->SetSize({size, size});
    rays->SetLocalPosition(thing->localPosition());
    rays->SetLocalScale({0.4f, 0.4f, 1});
    auto* img = rays->AddComponent<vl::Image>();
    img->SetSprite("buy_burst");
    // The rays reach beyond the thing, so they must not catch taps meant for what lies around it.
    img->SetRaycastTarget(false);
    // Real time: a purchase looks the same at any game speed.
    vl::Tween::Scale(rays, 1.25f, kSeconds).SetEase(vl::Ease::OutQuad).SetIgnoreTimeScale().SetCosmetic();
    vl::Tween::Fade(img, 0.0f, kSeconds)
        .SetEase(vl::Ease::InQuad)
        .SetIgnoreTimeScale()
        .SetCosmetic()
        .OnComplete([id = rays->id()] {
            if (vl::Node* n = vl::Node::FromId(id)) vl::Node::Destroy(n);
        });
}
