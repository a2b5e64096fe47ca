#pragma once
// Base of every screen: a component on the root of a panel's layout.
//
// A concrete panel is declared as
//     class StartPanel : public vl::ComponentOf<StartPanel, BasePanel> {
//       public:
//         static constexpr const char* kPanelName = "StartPanel";
//         ...
//     };
// kPanelName is the panel's key in the manager and the name of its layout
// file under Qorin/Prefab/UIPanel/. Overrides of OnCreate and OnBtnClick run
// the base version first.

#include <map>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/component.h"
#include "platform/node.h"
#include "ui/ui_type.h"

class BasePanel : public vl::Component {
public:
    static constexpr float SCALE_TIME = 0.1f;

    BasePanel() = default;
    // A copy is a new panel: it collects its own buttons when it is created.
    BasePanel(const BasePanel& o) : vl::Component(o) {}

    UIType& CurrentUIType();

    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnResume();
    virtual void OnPause();
    virtual void PopUp() {}
    virtual void DestoryPanel();
    // Creation-time setup: collects the buttons (InitBtn).
    void OnCreate() override;
    // Shared by every button of the panel: remembers the clicked button and
    // pulses it (1.2 and back, 0.1 s each, on real time).
    virtual void OnBtnClick();

    vl::Node* curClickBtn = nullptr;
    std::map<std::string, vl::Button*> buttonDic;

protected:
    void InitBtn();
    // False while the panel is on its way out (a dialog shrinking, a slide
    // panel sliding away): clicks then do nothing, so nothing acts twice.
    virtual bool AcceptsClicks() const { return true; }

private:
    std::unique_ptr<UIType> _currentUIType;
};
