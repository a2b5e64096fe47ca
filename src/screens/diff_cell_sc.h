#pragma once
// One difficulty of the difficulty dialog: its name on the choose button and
// a lock cover until the difficulty before it has been cleared.

#include <any>
#include <array>
#include <string>

#include "platform/node.h"
#include "platform/text.h"
#include "ui/cell_sc.h"

class DiffCellSc : public vl::ComponentOf<DiffCellSc, CellSc> {
public:
    // Names by difficulty number; 0 (no run) has none.
    static inline const std::array<std::string, 4> DIFF_NAMES = {"", "普通难度", "困难难度", "地狱难度"};

    DiffCellSc() = default;
    // A copy finds its own children when it is created.
    DiffCellSc(const DiffCellSc& o) : vl::ComponentOf<DiffCellSc, CellSc>(o) {}

    void OnCreate() override;
    // obj: the difficulty number 1..3 (an int).
    void init(std::any obj) override;
    // Starts a run at this difficulty, or refuses while it is locked.
    void OnInnerBtnClk() override;

    vl::Node* up = nullptr;
    vl::Text* txt = nullptr;
    int diffNum = 0;
};
