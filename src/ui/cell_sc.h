#pragma once
// One cell of a list: shows one data object, takes taps on its area, and may
// have an inner button. A cell holds its inner button's listener only while
// it is shown (init adds it, hiding removes it), so one tap runs the handler
// exactly once however often the cell was reused. Screens derive their
// cells as vl::ComponentOf<HeroCellSc, CellSc>; a plain CellSc is a star.

#include <any>
#include <functional>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/tap_handler.h"

class CellSc;
using CellCallback = std::function<void(CellSc*)>;

class CellSc : public vl::ComponentOf<CellSc>, public vl::TapHandler {
public:
    CellSc() = default;
    // A copy (a new row made from the template) finds its own inner button.
    CellSc(const CellSc& o) : vl::ComponentOf<CellSc>(o), vl::TapHandler(o), onInit(o.onInit), onClk(o.onClk) {}

    virtual void InitInnerBtn();
    virtual void OnInnerBtnClk();
    virtual void init(std::any obj);
    void OnDeactivate() override;
    virtual void OnCellClick();

    void OnTap() override { OnCellClick(); }

    CellCallback onInit;
    CellCallback onClk;
    std::any dataObj;
    vl::Button* innerBtn = nullptr;
};
