#include "game/game_scene.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/node.h"
#include "game/game_components.h"
#include "game/game_main_sc.h"
#include "game/gm_cmd_sc.h"
#include "ads/dog_dlg.h"
#include "battleview/fight_shake.h"
#include "run/first_run_hints.h"
#include "run/map_panel.h"
#include "run/run_cmd_sc.h"
#include "run/tip_dlg.h"
#include "screens/hand_book_panel.h"
#include "screens/monster_detail_dlg.h"
#include "ui/screen_curtain.h"
#include "ui/ui_mgr.h"

GameLinks GameScene::StandardLinks() {
    GameLinks links;
    links.openRun = [] { UIMgr::Ins().ShowPanel<MapPanel>(); };
    links.openHandBook = [] {
        if (HandBookPanel* p = UIMgr::GU<HandBookPanel>()) p->PopUp();
    };
    links.openGift = [] {
        if (DogDlg* d = UIMgr::GU<DogDlg>()) d->PopUp(std::any{});
    };
    links.openMonsterDlg = [](int monsterId) {
        if (auto* d = UIMgr::GU<MonsterDetailDlg>()) d->PopUp(std::any{monsterId});
    };
    links.showConfirm = [](const std::string& title, const std::string& content, std::function<void()> onOk) {
        if (TipDlg* dlg = UIMgr::GU<TipDlg>()) {
            dlg->setTxt(title, content, std::nullopt, true);
            dlg->okCallBack = std::move(onOk);
            dlg->PopUp(std::any{});
        }
    };
    links.showTipDlg = [](const std::string& title, const std::string& text) {
        if (TipDlg* dlg = UIMgr::GU<TipDlg>()) {
            dlg->setTxt(title, text);
            dlg->PopUp(std::any{});
        }
    };
    links.heavyBlow = [](float amplitude) {
        if (auto* mp = UIMgr::GU<MapPanel>(); mp && mp->fightShake) mp->fightShake->Shake(amplitude);
    };
    links.battleCtrl = []() -> IBattleCtrl* { return UIMgr::GU<MapPanel>(); };
    return links;
}

vl::Node* GameScene::Build(vl::Engine& engine, GameLinks links) {
    const vl::Vec2 full{vl::Engine::kCanvasWidth, vl::Engine::kCanvasHeight};
    vl::Node* canvas = vl::Node::Create("Canvas", engine.root());
    canvas->SetSize(full);
    for (const char* layer : {"UINormal", "Curtain", "DialogUI", "HintUI"}) {
        vl::Node* n = vl::Node::Create(layer, canvas);
        n->SetSize(full);
    }
    // Between the full screens and the dialogs: hides a screen that opens
    // while a dialog is still closing over it.
    vl::Node* curtain = canvas->Find("Curtain");
    curtain->AddComponent<vl::Image>()->SetColor(vl::Color::FromHtml("#12141C").value_or(vl::Color::Black()));
    curtain->AddComponent<ScreenCurtain>();
    // Above the dialogs: the first-run hints.
    canvas->Find("HintUI")->AddComponent<FirstRunHints>();
    RegisterGameComponents();
    // Masks, floating tips and numbers, drops: one pool of small UI objects.
    engine.pools().Register(UIMgr::UI_POOL_NAME, "Qorin/Prefab/Pool");
    UIMgr::Ins().Attach(engine);
    UIMgr::Ins().links() = std::move(links);
    // The game's entry component comes last, on its own node beside the
    // canvas: its creation loads the save record and the tables and may
    // throw, which stops start-up.
    vl::Node* main = vl::Node::Create("GameMain", engine.root());
    main->SetActive(false);
    main->AddComponent<GmCmdSc>();
    main->AddComponent<RunCmdSc>();
    main->AddComponent<GameMainSc>();
    main->SetActive(true);
    return canvas;
}
