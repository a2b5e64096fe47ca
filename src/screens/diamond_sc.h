#pragma once
// The diamond counter: shows SaveData::diamond and is the one way diamonds are
// spent. Every screen that sells something carries one; DiamondSc::Ins is the
// counter shown last (null once a counter is hidden), so a purchase always
// goes through the counter the player is looking at.
//
//     if (DiamondSc::Ins->ChangeNum(-price)) { ...grant...; SaveData::Ins().Save(); }

#include "platform/text.h"
#include "shell/q_scene_singleton.h"

class DiamondSc : public QSceneSingleton<DiamondSc> {
public:
    DiamondSc() = default;
    // A copy finds its own label when it is created.
    DiamondSc(const DiamondSc& o) : QSceneSingleton<DiamondSc>(o) {}

    void OnCreate() override;
    void OnActivate() override;
    void UpdateView();
    // Adds `num` to the balance. A debit that would leave it below zero is
    // refused with the tip "钻石不足" and returns false. Does not save: the
    // caller saves after it has granted what was bought.
    bool ChangeNum(int num);

    vl::Text* txt = nullptr;
};
