#pragma once
// Three number labels: hit points, attack and defence.

#include "platform/component.h"
#include "platform/text.h"

class ThreeDataTxtSc : public vl::ComponentOf<ThreeDataTxtSc> {
public:
    ThreeDataTxtSc() = default;
    ThreeDataTxtSc(const ThreeDataTxtSc& o) : vl::ComponentOf<ThreeDataTxtSc>(o) {}
    void OnCreate() override;
    // Note the order: attack, defence, hit points.
    void SetTxt(int ap, int dp, int hp);

    vl::Text* mHpDtTxt = nullptr;
    vl::Text* mApDtTxt = nullptr;
    vl::Text* mDpDtTxt = nullptr;
};
