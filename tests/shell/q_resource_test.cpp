/*
 * Checks how QResource turns a name and a match mode into a path, and that loading by such a path
 * finds a prefab or gives null.
 */
#include "shell/q_resource.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/probe_component.h"

namespace {

TEST(QResource, ResPathByMode) {
    using M = QResource::MatchMode;
    struct Case {
        M mode;
        const char* want;
    };
    // Only UIPanel and AutoMatch add a prefix; the other modes pass the name through unchanged.
    for (Case c : {Case{M::UIPanel, "Qorin/Prefab/UIPanel/StartPanel"},
                   Case{M::AutoMatch, "Qorin/StartPanel"}, Case{M::Sprite, "StartPanel"},
                   Case{M::Font, "StartPanel"}, Case{M::Other, "StartPanel"}})
        EXPECT_EQ(QResource::ResPath("StartPanel", c.mode), c.want) << static_cast<int>(c.mode);
    // Pins the numbers themselves, so inserting or reordering modes fails here.
    EXPECT_EQ(static_cast<int>(M::AutoMatch), 1);
    EXPECT_EQ(static_cast<int>(M::UIPanel), 8);
    EXPECT_EQ(static_cast<int>(M::Other), 9);
}

TEST(QResource, LoadResFindsPanelsAndAnswersNullForMissingOnes) {
    vl::test::LayoutDataScope data;
    vl::Log::SetEcho(false);
    // Starts from an empty cache and leaves one behind, so prefabs do not pass between tests.
    vl::Prefab::ClearCache();
    const vl::Prefab* p = QResource::LoadRes("HiddenPanel", QResource::MatchMode::UIPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->root().name, "HiddenPanel");
    // Both calls lead to Qorin/Prefab/UIPanel/HiddenPanel, so the very same prefab object must
    // come back.
    EXPECT_EQ(QResource::LoadRes("Prefab/UIPanel/HiddenPanel"), p);  // AutoMatch adds "Qorin/"
    EXPECT_EQ(QResource::LoadRes("NoSuchPanel", QResource::MatchMode::UIPanel), nullptr);
    vl::Prefab::ClearCache();
    vl::Log::SetEcho(true);
}

}  // namespace
