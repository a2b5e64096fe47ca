/*
 * Trades a finished rewarded video for diamonds. A click on the watch button hands addDo to the ad
 * manager, which runs it once the reward is granted. The credit comes before the screen work, so
 * an error there costs only the visuals.
 */
#include "ads/dog_dlg.h"

#include <exception>
#include <stdexcept>

#include "ads/ad_mgr.h"
#include "battleview/tip_word_sc.h"
#include "platform/log.h"
#include "screens/start_panel.h"
#include "shell/currency.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

void DogDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn) return;
    if (curClickBtn->name() == WATCH_BTN) AdMgr::Ins().PlayVdAd([this] { addDo(); });
}

namespace {

// Throws instead of returning null, so a missing start screen ends up in addDo's handlers like any
// other failed step.
StartPanel& TheStartPanel() {
    StartPanel* start = UIMgr::GU<StartPanel>();
    if (!start) throw std::runtime_error("there is no start screen");
    return *start;
}

// The message for a grant that ran into an error; whatever happens here, the
// save after it still runs.
void ReportGrantError(const std::string& what) {
    vl::Log::Error("DogDlg.addDo: the gift ran into an error: " + what);
    const std::string title = "异常";
    const std::string text = "奖励发放异常，重启游戏后会正常到账！";
    // Showing the message may itself throw. An exception escaping from here would leave addDo's
    // handler and skip its save.
    try {
        if (const auto show = UIMgr::Ins().links().showTipDlg)
            show(title, text);
        else
            TipWordSc::Show(text);
    } catch (const std::exception& e) {
        vl::Log::Error(std::string("DogDlg.addDo: the message failed too: ") + e.what());
    } catch (...) {
        vl::Log::Error("DogDlg.addDo: the message failed too");
    }
}

}  // namespace

void DogDlg::addDo() {
    SaveData& save = SaveData::Ins();
    save.diamond = Currency::Credit(save.diamond, GIFT_DIAMOND);
    try {
        TheStartPanel().UpdateView();
        TipWordSc::Show("钻石+666");
        GameSound::Play(Sfx::Diamonds);
        CloseView();
        TheStartPanel().HideAdBtn();
    } catch (const std::exception& e) {
        ReportGrantError(e.what());
    } catch (...) {
        ReportGrantError("a non-standard exception");
    }
    // Kept outside the try block so that both the normal and the failed path reach it.
    save.Save();
}
