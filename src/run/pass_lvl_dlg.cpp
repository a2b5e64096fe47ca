/*
 * Settles a finished run: it works out the diamonds the run earned, shows the outcome, and then
 * either pays them or puts the hero back into the fight. PopUp fixes the sum in doNum while the
 * save record still holds the floor and difficulty, because paying wipes those fields through
 * SettingDlg::ResetLvlDt. A tap on the close button pays at once, while doubling and reviving wait
 * for a video's reward. settled_ and opening_ guard these paths together, so a late or repeated
 * reward changes nothing.
 */
#include "run/pass_lvl_dlg.h"

#include <cstddef>
#include <string>

#include "ads/ad_mgr.h"
#include "battleview/tip_word_sc.h"
#include "config/cfg_mgr.h"
#include "config/monster_config.h"
#include "config/the_utils.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "run/map_panel.h"
#include "run/setting_dlg.h"
#include "screens/diff_cell_sc.h"
#include "screens/start_panel.h"
#include "shell/currency.h"
#include "shell/game_sound.h"
#include "shell/save_data.h"
#include "ui/ui_mgr.h"

namespace {

// Seconds (real time) of the payment's count-up: a little longer than the
// dialog's growth, shorter than a look at it.
constexpr float kCountUpTime = 0.45f;

// A missing child is logged and gives null; a child without a Text gives null silently. Callers
// therefore check the pointer before each use.
vl::Text* TextOn(vl::Node* root, const char* name) {
    vl::Node* n = root->Find(name);
    if (!n) vl::Log::Error(std::string("PassLvlDlg: the layout has no ") + name);
    return n ? n->GetComponent<vl::Text>() : nullptr;
}

void Show(vl::Text* t, bool on) {
    if (t) t->node()->SetActive(on);
}

// Replaces only the first "{0}", and returns a text without one unchanged. "第{0}层" with "7"
// becomes "第7层".
std::string Format(std::string fmt, const std::string& arg) {
    const auto at = fmt.find("{0}");
    if (at != std::string::npos) fmt.replace(at, 3, arg);
    return fmt;
}

// What the run came to, under the payment: the devoured team with its stars,
// the floor reached and the monsters beaten.
std::string Summary(const SaveData& save, int beaten) {
    // Two monsters beside the heading, then three to a line: a wrap never
    // cuts a name in two.
    std::string team;
    // Counts the names written, not the ids read, so an id without a config row leaves no gap in
    // the layout. The index i still pairs each id with its own entry in starNums.
    int n = 0;
    for (std::size_t i = 0; i < save.monsterObjIds.size(); ++i) {
        const MonsterConfig* m = CfgMgr::Ins().monsterConfigs.Find(save.monsterObjIds[i]);
        if (!m) continue;
        const int stars = i < save.starNums.size() ? save.starNums[i] : 0;
        // The break falls before the names at n = 2, 5, 8 and so on. At n = 1 the remainder is -1,
        // so the second name stays on the heading's line.
        if (n > 0) team += (n - 2) % 3 == 0 ? "\n" : "  ";
        team += TheUtils::GetColStr(m->mName, m->lvlOrder) + "★" + std::to_string(stars);
        ++n;
    }
    return "本局吞噬：" + (team.empty() ? std::string("无") : team) + "\n抵达第" + std::to_string(save.floorNum) +
           "层 · 击败" + std::to_string(beaten) + "只怪物";
}

}  // namespace

void PassLvlDlg::OnCreate() {
    DialogPanel::OnCreate();
    succContentTxt = TextOn(node(), "succContentTxt");
    diamondNum = TextOn(node(), "diamondNum");
    failContentTxt = TextOn(node(), "failContentTxt");
    titleTxt = TextOn(node(), "titleTxt");
    summaryTxt_ = TextOn(node(), "summaryTxt");
    reviveBtn = node()->Find("reviveBtn");
}

void PassLvlDlg::PopUp(std::any obj) {
    // Throws std::bad_any_cast if obj holds anything but a bool, before the dialog has opened or
    // any state has changed.
    const bool success = std::any_cast<bool>(obj);
    DialogPanel::PopUp(obj);
    settled_ = false;
    ++opening_;
    SaveData& save = SaveData::Ins();
    const auto diff = static_cast<std::size_t>(save.currDiffNum);
    // Floor 7 with a multiplier of 2 would give 14, and a clear adds its extra below. The at()
    // lookups throw when the difficulty is outside the tables.
    doNum = save.floorNum * TheUtils::DIAMOND_MULTI.at(diff);
    GameSound::Play(success ? Sfx::Victory : Sfx::Defeat);
    if (success) {
        if (titleTxt) titleTxt->SetText("恭喜通关");
        Show(succContentTxt, true);
        if (reviveBtn) reviveBtn->SetActive(false);
        Show(failContentTxt, false);
        if (succContentTxt) succContentTxt->SetText(Format("恭喜通过：{0}", DiffCellSc::DIFF_NAMES.at(diff)));
        // Only ever raises the record: clearing difficulty 1 again after 3 leaves it at 3.
        if (save.passDiffNum < save.currDiffNum) save.passDiffNum = save.currDiffNum;
        doNum += TheUtils::PASS_EXTRA_DO.at(diff);
    } else {
        if (titleTxt) titleTxt->SetText("你挂了");
        Show(succContentTxt, false);
        if (reviveBtn) reviveBtn->SetActive(true);
        Show(failContentTxt, true);
        if (failContentTxt) failContentTxt->SetText(Format("本次挑战抵达：第{0}层", std::to_string(save.floorNum)));
    }
    if (summaryTxt_) summaryTxt_->SetText(Summary(save, MapPanel::BeatenThisRun()));
    if (diamondNum && diamondNum->node()->engine()) {
        // The payment counts up while the dialog grows, and stands at its
        // sum by the time the dialog is fully open.
        vl::Node* num = diamondNum->node();
        // Stops a count-up left from the previous opening, which would otherwise write its old
        // numbers into the same label. SetTarget below is what ties the tween to this node.
        vl::Tween::KillTweensOf(num);
        diamondNum->SetText("0");
        const float to = static_cast<float>(doNum);
        // The cast drops the fraction and the comparison stops an overshoot, so the label never
        // passes the sum. OnComplete then writes the exact integer.
        vl::Tween::FromTo(*num->engine(), [this, to](float v) { diamondNum->SetText(std::to_string(static_cast<int>(v < to ? v : to))); },
                          0.0f, to, kCountUpTime)
            .SetEase(vl::Ease::OutQuad)
            .SetIgnoreTimeScale()
            .SetTarget(num)
            .OnComplete([this] { diamondNum->SetText(std::to_string(doNum)); });
    }
}

void PassLvlDlg::OnBtnClick() {
    DialogPanel::OnBtnClick();
    if (!curClickBtn || settled_) return;
    const std::string& name = curClickBtn->name();
    if (name == CLOSE_BTN_NAME) {
        getDiamond();
    } else if (name == "doubleBtn") {
        // The opening number is captured by value: if the dialog has been opened again before the
        // reward arrives, at differs from opening_ and the reward is dropped.
        playVdAd([this, at = opening_] {
            if (settled_ || at != opening_) return;
            // Must come before getDiamond, which pays whatever doNum holds at that moment: 30
            // becomes 60.
            doNum *= 2;
            getDiamond();
            CloseView();
        });
    } else if (name == "reviveBtn") {
        playVdAd([this, at = opening_] {
            if (settled_ || at != opening_) return;
            revive();
            CloseView();
        });
    }
}

void PassLvlDlg::getDiamond() {
    if (settled_) return;
    // Set before anything is paid, so a second call returns above without crediting again.
    settled_ = true;
    SaveData& save = SaveData::Ins();
    save.diamond = Currency::Credit(save.diamond, doNum);
    TipWordSc::Show("钻石+" + std::to_string(doNum));
    GameSound::Play(Sfx::Diamonds);
    SettingDlg::ResetLvlDt();
    if (MapPanel* mp = UIMgr::GU<MapPanel>()) mp->OnExit();
    UIMgr::Ins().ShowPanel<StartPanel>();
    // Saved last, so the record written holds both the credited diamonds and the cleared run.
    save.Save();
}

// Marks the result settled without paying or clearing the run's fields, since the same run goes
// on.
void PassLvlDlg::revive() {
    settled_ = true;
    if (MapPanel* mp = UIMgr::GU<MapPanel>()) mp->Revive();
}

void PassLvlDlg::playVdAd(std::function<void()> reward) {
    // A video that cannot be shown says why in a tip; the dialog stays.
    AdMgr::Ins().PlayVdAd(std::move(reward));
}
