/*
 * Spawns and despawns copies of prefab templates and checks that a returned copy is reset and
 * handed out again instead of a new one being made. Probe records its hooks in a shared list,
 * which shows whether a spawn created a copy or only activated an old one. Despawned copies wait,
 * inactive, under a holder node that the pool keeps in the scene, so destroying that holder
 * destroys them too.
 */
#include "platform/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/probe_component.h"

using namespace vl;
using vl::test::Probe;

namespace {

struct PoolFixture : ::testing::Test {
    // Declared before the engine, so it is still there while the engine and its nodes are
    // destroyed.
    vl::test::LayoutDataScope data;
    Engine engine;
    Pool* pool = nullptr;
    Node* dialogUI = nullptr;
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // Emptied before and after each test, so that no template loaded by one test is used by
        // another.
        Prefab::ClearCache();
        pool = engine.pools().Register("UI_POOL_NAME", "Qorin/Prefab/Pool");
        dialogUI = Node::Create("DialogUI", engine.root());
    }
    void TearDown() override {
        Prefab::ClearCache();
        Log::SetEcho(true);
    }
};

TEST_F(PoolFixture, RegisteredPoolsAreFoundByName) {
    EXPECT_EQ(engine.pools().Get("UI_POOL_NAME"), pool);
    EXPECT_EQ(engine.pools().Get("nope"), nullptr);
    // Registering again keeps the same pool, so a cached pointer stays good.
    EXPECT_EQ(engine.pools().Register("UI_POOL_NAME", "Elsewhere"), pool);
    // The pointer stays the same but the folder is replaced by the later call.
    EXPECT_EQ(pool->folder(), "Elsewhere");
}

TEST_F(PoolFixture, DespawnedCopyIsReusedWithoutASecondOnCreate) {
    Node* a = pool->Spawn("BlackMask", dialogUI);
    ASSERT_NE(a, nullptr);
    Node* other = Node::Create("Other", dialogUI);
    EXPECT_EQ(a->parent(), dialogUI);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(pool->IsSpawned(a));
    // Moved away from the template's place, so that the reset on the next spawn can be seen.
    a->SetLocalPosition({300, 300, 0});

    pool->Despawn(a);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_NE(a->parent(), dialogUI);
    EXPECT_EQ(pool->FreeCount("BlackMask"), 1);

    Node* b = pool->Spawn("BlackMask", dialogUI);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->siblingIndex(), other->siblingIndex() + 1);  // last child
    EXPECT_EQ(b->localPosition(), Vec3(5, 6, 0));             // back where the template puts it
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(pool->FreeCount("BlackMask"), 0);
    // Two spawns of the same copy give one create and two activates, with a deactivate from the
    // return in between.
    EXPECT_EQ(Probe::events,
              (std::vector<std::string>{"probe:create children=0 components=2", "probe:activate",
                                        "probe:deactivate", "probe:activate"}));

    Node* c = pool->Spawn("BlackMask", dialogUI);  // none free: a new copy
    EXPECT_NE(c, a);
}

TEST_F(PoolFixture, TemplateStoredInactiveComesOutActive) {
    Node* tip = pool->Spawn("TipWord", dialogUI);
    ASSERT_NE(tip, nullptr);
    // A copy is switched on by the spawn whatever state its template was stored in, so callers
    // need not do it.
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(Probe::events,
              (std::vector<std::string>{"probe:create children=1 components=1", "probe:activate"}));
}

TEST_F(PoolFixture, ForeignNodesAreDestroyedAndDoubleDespawnIsHarmless) {
    Node* stray = Node::Create("Stray", dialogUI);
    NodeId strayId = stray->id();
    // A node the pool never handed out is destroyed, not kept, so the caller's pointer is dead
    // after this.
    pool->Despawn(stray);
    EXPECT_EQ(Node::FromId(strayId), nullptr);
    EXPECT_TRUE(Log::Contains("did not come from this pool"));

    Node* m = pool->Spawn("BlackMask", dialogUI);
    pool->Despawn(m);
    pool->Despawn(m);
    EXPECT_TRUE(Log::Contains("despawned twice"));
    // The second return must not list the copy twice, or two later spawns would get the same node.
    EXPECT_EQ(pool->FreeCount("BlackMask"), 1);
    EXPECT_NE(Node::FromId(m->id()), nullptr);
}

TEST_F(PoolFixture, MissingTemplateAndDeadCopies) {
    // A name with no template gives null and a log line, so callers have to check the result.
    EXPECT_EQ(pool->Spawn("NoSuchThing", dialogUI), nullptr);
    EXPECT_TRUE(Log::Contains("no template \"NoSuchThing\""));

    // A free copy whose scene went away is not handed out again.
    Node* m = pool->Spawn("BlackMask", dialogUI);
    pool->Despawn(m);
    Node::Destroy(engine.root()->Find("[Pool UI_POOL_NAME]"));
    // The free copy died with its holder, so it is no longer counted, and the next spawn has to
    // build a new one.
    EXPECT_EQ(pool->FreeCount("BlackMask"), 0);
    Node* fresh = pool->Spawn("BlackMask", dialogUI);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    pool->Despawn(fresh);  // a new holder is made
    EXPECT_EQ(pool->FreeCount("BlackMask"), 1);
}

}  // namespace
