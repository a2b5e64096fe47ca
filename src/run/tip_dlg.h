#pragma once
// The message dialog: a title, a text and one or two buttons. With one
// button ("CloseBtn", centred, "确定" unless named) it tells; with two it asks
// ("OkBtn" on the left, "CloseBtn" as "取消" on the right).
//
//     TipDlg* dlg = UIMgr::GU<TipDlg>();
//     dlg->setTxt("放弃", "是否放弃本局游戏？", std::nullopt, true);
//     dlg->okCallBack = [] { ... };
//     dlg->PopUp(std::any{});
//
// callBack runs on "CloseBtn" and is forgotten each time the dialog goes
// away; okCallBack runs on "OkBtn" and stays until it is replaced.

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/text.h"
#include "ui/dialog_panel.h"

class TipDlg : public vl::ComponentOf<TipDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "TipDlg";
    static constexpr const char* OK_BTN_NAME = "OkBtn";
    // Local x of the close button beside the OK button; alone it is centred.
    static constexpr float CONFIRM_CLOSE_X = 150;

    TipDlg() = default;
    // A copy is a new dialog: it finds its own labels when it is created.
    TipDlg(const TipDlg& o) : vl::ComponentOf<TipDlg, DialogPanel>(o) {}

    std::function<void()> callBack;
    vl::Text* okTxt = nullptr;
    vl::Text* closeTxt = nullptr;
    vl::Text* mTitleTxt = nullptr;
    vl::Text* mContentTxt = nullptr;
    std::function<void()> okCallBack;

    void OnCreate() override;
    void OnDeactivate() override;
    // Fills the dialog; the caller then sets the callbacks and opens it.
    // btnName labels the single button ("确定" when absent); confirmUI asks.
    void setTxt(const std::string& TitleTxt, const std::string& ContentTxt,
                const std::optional<std::string>& btnName = std::nullopt, bool confirmUI = false);
    void OnBtnClick() override;

  private:
    vl::Node* okBtn = nullptr;
    vl::Node* closeBtn = nullptr;
};
