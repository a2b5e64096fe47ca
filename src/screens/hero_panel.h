#pragma once
// The hero during a run: a tab with attack, defence, hit points and the five
// devour slots, and a tab with every skill the hero holds. The fight holds its
// next blow while the panel is open and goes on when it is closed.
//
// The panel works on the run's one hero (the run panel's hero view owns it),
// so a discard in the devoured-monster dialog shows here at once.

#include <memory>

#include "battle/hero_unit.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/slider.h"
#include "platform/text.h"
#include "ui/q_scroll_list_sc.h"
#include "ui/slide_panel.h"
#include "ui/toggle_btn_sc.h"

class HeroPanel : public vl::ComponentOf<HeroPanel, SlidePanel> {
  public:
    static constexpr const char* kPanelName = "HeroPanel";

    HeroPanel() = default;
    HeroPanel(const HeroPanel& o) : vl::ComponentOf<HeroPanel, SlidePanel>(o) {}

    void OnCreate() override;
    // Slides in on the information tab, holds the fight and refreshes; the
    // tab chosen last takes over a moment later.
    void PopUp() override;
    void UpdateView();
    // A tab was switched on: the first tab is the information, the other the skills.
    void isOnAct(ToggleBtnSc* t);
    void OnBtnClick() override;

    vl::Node* mInfoView = nullptr;
    vl::Node* mSkillView = nullptr;
    vl::Text* mAtkTxt = nullptr;
    vl::Text* mDefTxt = nullptr;
    // The hit-point bar "HpBar": its slider and its "{current}/{max}" label.
    vl::Slider* mHpSlider = nullptr;
    vl::Text* mHpTxt = nullptr;
    QScrollListSc* monsterList = nullptr;
    vl::Text* mTitleNum = nullptr;
    QScrollListSc* skillVwList = nullptr;
    vl::Text* mNameTxt = nullptr;
    vl::Image* mHeroFig = nullptr;
    std::shared_ptr<HeroUnit> heroUnit;

  private:
    // The run's hero, taken from the run panel when it is there.
    void takeHero();
};
