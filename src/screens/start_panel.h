#pragma once
// The start screen: the hub between runs. Shows the diamond balance, the
// chosen hero and the version, and leads to the run, the hero choice, the
// talents, the handbook and the diamond gift.
//
// The run screen, the handbook and the diamond gift are opened through the
// game's links (GameLinks::openRun, openHandBook, openGift), which the game's
// wiring fills in (GameScene::StandardLinks). While a link is empty its
// button writes a log line and the start screen stays as it is.

#include <functional>

#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "screens/diamond_sc.h"
#include "ui/base_panel.h"
#include "ui/son_txt_sc.h"

class StartPanel : public vl::ComponentOf<StartPanel, BasePanel> {
public:
    static constexpr const char* kPanelName = "StartPanel";
    // Seconds after each showing before the ad button appears.
    static constexpr float AD_BTN_DELAY = 1.0f;
    // The ad button is offered while fewer videos than this were watched today.
    static constexpr int AD_TIMES_LIMIT = 15;


    StartPanel() = default;
    // A copy finds its own children when it is created.
    StartPanel(const StartPanel& o) : vl::ComponentOf<StartPanel, BasePanel>(o) {}

    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    // The start button's label, the hero button's label, the hero's figure
    // and the diamond counter, from the save record.
    void UpdateView();
    void HideAdBtn();
    void OnBtnClick() override;

    // Leaves the start screen for the run screen (the run in the save record).
    // Without a run screen in the game it logs that and refreshes the start
    // screen instead, which then offers to continue the run.
    static void EnterRun();

    SonTxtSc* startGameBtn = nullptr;
    SonTxtSc* chooseHeroBtn = nullptr;
    DiamondSc* diamondSc = nullptr;
    vl::Text* verTxt = nullptr;
    vl::Node* adBtn = nullptr;
    vl::Image* heroFig = nullptr;
    // The ad button's timer of the latest showing.
    vl::Tween tw;

    // The hero takes a slow breath when the screen shows it, then stands
    // still, so that an untouched start screen comes to rest and draws
    // nothing (within the 3 s an idle measurement lets a program settle).
    // One tween on the figure's node: scale and lift together.
    static constexpr float BREATH_HALF = 1.2f;  // seconds in, the same out
    static constexpr int BREATHS = 1;
    static constexpr float BREATH_GROW = 0.03f;  // the chest's rise, of the height
    vl::Tween breath;

protected:
    // Starts the breathing over from the figure's rest pose.
    void Breathe();
    void StopBreathing();

    // The start screen lies under everything it opens. While another panel
    // or dialog is up, even in the first frames of its slide when parts of
    // this screen still show beside it, its buttons do nothing: a quick
    // second tap must not open the run with the talents left over it.
    bool AcceptsClicks() const override;

private:
    vl::Vec3 figRestPos_;
    int breathHero_ = 0;  // the hero whose figure breathed last
};
