#include "shell/game_scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/save_store.h"

TEST(GameScene, CanvasHoldsItsLayersInDrawingOrder) {
    // The scene starts the game, which loads and writes the save record.
    auto dir = std::filesystem::temp_directory_path() / ("vorlune-scene-" + std::to_string(::getpid()));
    vl::SaveStore store(dir.string());
    vl::SaveStore::SetCurrent(&store);
    vl::Log::SetEcho(false);
    vl::Engine engine;
    vl::Node* canvas = GameScene::Build(engine);
    EXPECT_TRUE(store.Exists("save"));
    ASSERT_EQ(canvas, engine.root()->Find("Canvas"));
    const vl::Vec2 full{720, 1280};
    EXPECT_EQ(canvas->size(), full);
    // In drawing order: screens, the curtain that hides a screen while a
    // dialog closes over it, dialogs, and the first-run hints over them.
    ASSERT_EQ(canvas->childCount(), 4);
    EXPECT_EQ(canvas->child(0)->name(), "UINormal");
    EXPECT_EQ(canvas->child(1)->name(), "Curtain");
    EXPECT_EQ(canvas->child(2)->name(), "DialogUI");
    EXPECT_EQ(canvas->child(3)->name(), "HintUI");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(canvas->child(i)->size(), full);
        EXPECT_EQ(canvas->child(i)->position(), vl::Vec3::Zero());
        EXPECT_TRUE(canvas->child(i)->activeInHierarchy());
    }
    vl::SaveStore::SetCurrent(nullptr);
    std::filesystem::remove_all(dir);
}
