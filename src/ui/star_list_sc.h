#pragma once
// A row of five stars, the first starNum of them lit (gold), the rest dark.

#include "ui/q_scroll_list_sc.h"

class StarListSc : public vl::ComponentOf<StarListSc, QScrollListSc> {
public:
    static constexpr const char* GOLD = "#D1A600";
    static constexpr const char* DARK = "#2E2E2E";

    // Sets its own cell callback instead of taking the template: a star row
    // takes its template when it is activated.
    void OnCreate() override;
    void OnStart() override;
    void setStarNum(int n);
    void updateStarView();
    void onCellInit(CellSc* c);

    int starNum = 0;
};
