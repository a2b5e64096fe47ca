#include "platform/sdl/demo_scene.h"

#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/resources.h"

using namespace vl;

namespace demo {

void Build(Node* root) {
    // Other tests point the resources elsewhere; the demo ships in the source tree's res/.
    Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
    const Vec2 canvasSize{Engine::kCanvasWidth, Engine::kCanvasHeight};
    auto layer = [&](const char* name, Node* parent) {
        Node* n = Node::Create(name, parent);
        n->SetSize(canvasSize);
        return n;
    };
    Node* canvas = layer("Canvas", root);
    Node* normal = layer("UINormal", canvas);
    Node* dialogs = layer("DialogUI", canvas);
    Prefab::Instantiate("Qorin/Prefab/Demo/Demo", normal);
    Prefab::Instantiate("Qorin/Prefab/Demo/DemoDialog", dialogs);
}

}  // namespace demo
