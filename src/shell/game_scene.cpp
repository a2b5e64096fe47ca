#include "shell/game_scene.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "run/run_cmd_sc.h"
#include "shell/game_components.h"
#include "shell/game_main_sc.h"
#include "shell/gm_cmd_sc.h"
#include "ui/ui_mgr.h"

vl::Node* GameScene::Build(vl::Engine& engine) {
    const vl::Vec2 full{vl::Engine::kCanvasWidth, vl::Engine::kCanvasHeight};
    vl::Node* canvas = vl::Node::Create("Canvas", engine.root());
    canvas->SetSize(full);
    for (const char* layer : {"UINormal", "DialogUI"}) {
        vl::Node* n = vl::Node::Create(layer, canvas);
        n->SetSize(full);
    }
    RegisterGameComponents();
    // Masks, floating tips and numbers, drops: one pool of small UI objects.
    vl::PoolManager::Register(UIMgr::UI_POOL_NAME, "Qorin/Prefab/Pool");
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
