#pragma once
// One offered wish in the wish pool's list: its name in its grade colour,
// its description, and a button that chooses it.

#include <any>

#include "platform/text.h"
#include "ui/cell_sc.h"

struct WishConfig;

class WishCellSc : public vl::ComponentOf<WishCellSc, CellSc> {
  public:
    WishCellSc() = default;
    // A copy (another row of the list) finds its own labels when it is created.
    WishCellSc(const WishCellSc& o) : vl::ComponentOf<WishCellSc, CellSc>(o) {}

    const WishConfig* data = nullptr;
    vl::Text* nameTxt = nullptr;
    vl::Text* tip = nullptr;

    void OnCreate() override;
    // obj: the wish's row (const WishConfig*).
    void init(std::any obj) override;
    // Chooses this wish.
    void OnInnerBtnClk() override;
};
