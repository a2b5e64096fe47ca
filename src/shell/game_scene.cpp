#include "shell/game_scene.h"

#include "platform/engine.h"
#include "platform/node.h"

vl::Node* GameScene::Build(vl::Engine& engine) {
    const vl::Vec2 full{vl::Engine::kCanvasWidth, vl::Engine::kCanvasHeight};
    vl::Node* canvas = vl::Node::Create("Canvas", engine.root());
    canvas->SetSize(full);
    for (const char* layer : {"UINormal", "DialogUI"}) {
        vl::Node* n = vl::Node::Create(layer, canvas);
        n->SetSize(full);
    }
    // The UI pool and the game's entry component join the scene here, the
    // entry component last: its creation loads the save record and the tables
    // and may throw, which stops start-up.
    return canvas;
}
