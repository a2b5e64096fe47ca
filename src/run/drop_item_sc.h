#pragma once
// The drop of a floor's first kill ("DropItem" of the UI pool): the floor
// tier's item flies out of the beaten monster, bounces on the ledge, fades,
// and pays its gold with a "+N金币" that rises from where it lay.

#include "platform/component.h"
#include "platform/math_types.h"

struct DropConfig;

namespace vl {
class Image;
class Node;
class Text;
}  // namespace vl

class DropItemSc : public vl::ComponentOf<DropItemSc> {
  public:
    static constexpr const char* DROP_ITEM_NAME = "DropItem";

    DropItemSc() = default;
    DropItemSc(const DropItemSc& o) : vl::ComponentOf<DropItemSc>(o) {}

    vl::Vec3 startP;
    vl::Image* back = nullptr;
    vl::Text* nameTxt = nullptr;
    vl::Text* goldTxt = nullptr;
    const DropConfig* data = nullptr;
    int dropId = 0;

    // Spawns the current floor's drop beside the run panel's monster.
    static void Show();
    // Returns every drop still out below `root` to the pool, with its flight
    // and pop-up: the run panel is left. One not yet paid pays at once when
    // `pay` (the run stays in the record and goes on later) and never
    // otherwise (the run has ended).
    static void Recall(vl::Node* root, bool pay);

    void OnCreate() override;
    // Each spawn starts the flight 0.06 s of game time later.
    void OnActivate() override;
    void anim();
    void dropEnd();

    // The gold a drop of `gold` pays a hero with this gold rate.
    static int GoldFor(int gold, double goldAddRate);

  private:
    // Adds the drop's gold to the run once; returns the amount.
    int payOut();
    bool paid_ = false;
};
