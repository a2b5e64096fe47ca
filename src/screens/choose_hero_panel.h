#pragma once
// The hero choice: a slide panel listing every hero of the hero table, with
// the details of the hero tapped last (name, hit points, attack, defence, its
// own skill) and the unlock button of a hero not yet owned. The current hero
// is the one the next run uses.

#include "config/hero_config.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/slider.h"
#include "platform/text.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/slide_panel.h"

class ChooseHeroPanel : public vl::ComponentOf<ChooseHeroPanel, SlidePanel> {
public:
    static constexpr const char* kPanelName = "ChooseHeroPanel";

    ChooseHeroPanel() = default;
    // A copy finds its own children when it is created.
    ChooseHeroPanel(const ChooseHeroPanel& o) : vl::ComponentOf<ChooseHeroPanel, SlidePanel>(o) {}

    void OnCreate() override;
    // Slides in on the current hero's details, with every cell refreshed.
    void PopUp() override;
    // Shows `data` in the detail area and refreshes every cell.
    void UpdateView(const HeroConfig* data);
    void OnBtnClick() override;

    QScrollListSc* list = nullptr;
    vl::Text* heroDetailNmTxt = nullptr;
    vl::Image* heroDetailFig = nullptr;
    // The hit-point bar: a slider with its "{hp}/{hp}" label.
    vl::Slider* hpBar = nullptr;
    vl::Text* hpBarTxt = nullptr;
    vl::Text* atkTxt = nullptr;
    vl::Text* defTxt = nullptr;
    vl::Text* skillTxt = nullptr;
    vl::Node* unlockBtn = nullptr;
    vl::Text* doPrice = nullptr;
    // "已拥有" in the unlock button's place for an owned hero.
    vl::Node* ownedTxt = nullptr;
    const HeroConfig* curData = nullptr;
    // The hero whose cell was tapped last; 0 until the first tap.
    int curClkId = 0;
};
