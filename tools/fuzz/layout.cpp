// Layout files. The input is parsed as a layout; a PrefabError is the
// expected answer to a bad one. A layout that parses is instantiated under an
// active canvas (every component gets OnCreate), run for a few frames
// (layouts apply, animations play) and destroyed again. The game's own
// components are known and the shipped tables loaded, as when the game
// instantiates its screens; the panel manager is made afresh for each input,
// as the canvas is.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "config/cfg_mgr.h"
#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/save_store.h"
#include "game/game_components.h"
#include "ui/ui_mgr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    static vl::SaveStore store((std::filesystem::path(fuzz::Scratch()) / "save").string());
    vl::SaveStore::SetCurrent(&store);
    CfgMgr::Ins().Init();
    RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::unique_ptr<vl::Prefab> prefab;
    try {
        prefab = vl::Prefab::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                   "fuzz.json");
    } catch (const vl::PrefabError& e) {
        fuzz::Check(e.file() == "fuzz.json", "a layout error that does not name its file");
        return 0;
    }
    static vl::Engine engine;
    vl::Node* canvas = vl::Node::Create("Canvas", engine.root());
    canvas->SetSize({vl::Engine::kCanvasWidth, vl::Engine::kCanvasHeight});
    vl::Node* made = prefab->Instantiate(canvas);
    fuzz::Check(made && made->parent() == canvas, "the instance is not under its parent");
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    vl::Node::Destroy(canvas);
    engine.Step(1.0f / 60);
    // The panel manager caches the panels it found under the canvas; in the
    // game the canvas lives as long as it does.
    UIMgr::Dispose();
    return 0;
}
