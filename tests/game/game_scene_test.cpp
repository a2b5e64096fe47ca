#include "game/game_scene.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/save_store.h"
#include "support/temp_dir.h"

TEST(GameScene, CanvasHoldsItsLayersInDrawingOrder) {
    // The scene starts the game, which loads and writes the save record.
    TempDir dir;
    vl::SaveStore store(dir / "save");
    GameLinks links = GameScene::StandardLinks();
    links.store = &store;
    links.logEcho = false;
    Game game(std::move(links));
    vl::Engine& engine = game.engine();
    vl::Node* canvas = engine.root()->Find("Canvas");
    EXPECT_TRUE(store.Exists("save"));
    ASSERT_NE(canvas, nullptr);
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
}
