#include "shell/game_scene.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/node.h"

TEST(GameScene, CanvasHoldsTheNormalLayerThenTheDialogLayer) {
    vl::Engine engine;
    vl::Node* canvas = GameScene::Build(engine);
    ASSERT_EQ(canvas, engine.root()->Find("Canvas"));
    const vl::Vec2 full{720, 1280};
    EXPECT_EQ(canvas->size(), full);
    ASSERT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->child(0)->name(), "UINormal");
    EXPECT_EQ(canvas->child(1)->name(), "DialogUI");  // drawn after, so dialogs cover screens
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(canvas->child(i)->size(), full);
        EXPECT_EQ(canvas->child(i)->position(), vl::Vec3::Zero());
        EXPECT_TRUE(canvas->child(i)->activeInHierarchy());
    }
}
