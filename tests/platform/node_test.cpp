/*
 * Builds trees under an engine's root and checks how nodes are found, moved, cloned and destroyed,
 * and which hooks their components receive. Hooks are observed through Recorder, which appends to
 * a list owned by the test, so order and count are compared as text. Create and activate run while
 * a node becomes active; start waits for the next engine step. Destroying takes effect for lookups
 * and hooks at once, while the node itself is released by a later step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

using namespace vl;

namespace {

// Records every notification it receives, with its node's name.
struct Recorder : ComponentOf<Recorder> {
    // A plain pointer to the test's vector. A clone copies it and so writes to the same list, and
    // the vector has to outlive every hook that may still run.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        // The list is attached after AddComponent returns. On a node that is already active, hooks
        // can run before that, with nothing to write to.
        if (log) log->push_back(node()->name() + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnStart() override { Note("start"); }
};

struct SceneFixture : ::testing::Test {
    Engine engine;
    Node* root() { return engine.root(); }
};

}  // namespace

TEST_F(SceneFixture, FindsByNameAndPathIncludingInactive) {
    Node* a = Node::Create("A", root());
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    // Switched off before the lookups, so these show that neither a path nor a deep search skips
    // inactive nodes. C keeps its own active flag and is inactive only through B.
    b->SetActive(false);
    EXPECT_EQ(root()->Find("A/B/C"), c);
    EXPECT_EQ(a->Find("B"), b);
    EXPECT_EQ(a->Find("B/X"), nullptr);
    EXPECT_EQ(root()->FindDeep("C"), c);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(SceneFixture, SiblingOrder) {
    Node* p = Node::Create("P", root());
    Node* x = Node::Create("x", p);
    Node* y = Node::Create("y", p);
    Node* z = Node::Create("z", p);
    // The order becomes z, x, y, which puts x at index 1.
    z->SetAsFirstSibling();
    EXPECT_EQ(p->child(0), z);
    EXPECT_EQ(x->siblingIndex(), 1);
    z->SetAsLastSibling();
    EXPECT_EQ(p->child(2), z);
    // An index past the end means the last place: from x, y, z the order becomes y, z, x.
    x->SetSiblingIndex(99);
    EXPECT_EQ(p->child(2), x);
    EXPECT_EQ(p->child(0), y);
    // Reading past the end gives null, unlike setting an index, which is brought into range.
    EXPECT_EQ(p->child(3), nullptr);
}

TEST_F(SceneFixture, WorldPositionAndReparenting) {
    Node* a = Node::Create("A", root());
    a->SetLocalPosition({100, 50});
    a->SetLocalScale({2, 2, 1});
    Node* b = Node::Create("B", a);
    b->SetLocalPosition({10, -10});
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120 and 50 + 2 * -10 = 30.
    EXPECT_EQ(b->position(), Vec3(120, 30));
    Node* c = Node::Create("C", root());
    c->SetLocalPosition({-100, 0});
    // With true the node stays where it is in the world and its local values are worked out again.
    // C is at -100 with scale 1, so the local x becomes 220 and the scale of 2 that came from A
    // moves into B itself.
    b->SetParent(c, true);
    EXPECT_EQ(b->position(), Vec3(120, 30));
    EXPECT_EQ(b->localScale(), Vec3(2, 2, 1));
    // With false the local values are kept as they are, so the node jumps in the world.
    b->SetParent(a, false);
    EXPECT_EQ(b->localPosition(), Vec3(220, 30));
}

TEST_F(SceneFixture, NotificationsParentFirstAndStartOnce) {
    std::vector<std::string> log;
    Node* p = Node::Create("P", root());
    // Off while the tree is built, so the recorders are in place with their list before the first
    // hook can run.
    p->SetActive(false);
    Node* c = Node::Create("C", p);
    p->AddComponent<Recorder>()->log = &log;
    c->AddComponent<Recorder>()->log = &log;
    EXPECT_TRUE(log.empty());
    p->SetActive(true);
    // A node gets both create and activate before its child gets either.
    EXPECT_EQ(log, (std::vector<std::string>{"P:create", "P:activate", "C:create", "C:activate"}));
    log.clear();
    p->SetActive(false);
    p->SetActive(true);
    // The second time round there is no create: it runs once in a component's life, activate every
    // time.
    EXPECT_EQ(log, (std::vector<std::string>{"P:deactivate", "C:deactivate", "P:activate", "C:activate"}));
    log.clear();
    engine.Step(0.016f);
    // The second step must add nothing, and switching off and on before the first one must not
    // have queued a second start.
    engine.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"P:start", "C:start"}));
}

TEST_F(SceneFixture, CloneCopiesRuntimeComponentsAndStartsFresh) {
    std::vector<std::string> log;
    Node* t = Node::Create("T", root());
    Node::Create("Inner", t);
    auto* r = t->AddComponent<Recorder>();
    r->log = &log;
    engine.Step(0.016f);
    log.clear();
    Node* copy = t->Clone(root());
    ASSERT_NE(copy, t);
    EXPECT_NE(copy->Find("Inner"), nullptr);
    auto* rc = copy->GetComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, r);
    EXPECT_EQ(rc->node(), copy);
    // The copy keeps the name T and the list pointer. It gets its own create and activate even
    // though the original had them already, and no start, since no step has run since.
    EXPECT_EQ(log, (std::vector<std::string>{"T:create", "T:activate"}));
}

TEST_F(SceneFixture, DestroyKillsWeakHandlesAndDeactivates) {
    std::vector<std::string> log;
    Node* a = Node::Create("A", root());
    Node* b = Node::Create("B", a);
    b->AddComponent<Recorder>()->log = &log;
    // Taken before the destroy, so that nothing has to be read from the nodes afterwards.
    NodeId ida = a->id(), idb = b->id();
    Node::Destroy(a);
    EXPECT_EQ(Node::FromId(ida), nullptr);
    EXPECT_EQ(Node::FromId(idb), nullptr);
    EXPECT_EQ(root()->Find("A"), nullptr);
    // The child's component is told although only its parent was named in the call.
    EXPECT_EQ(log.back(), "B:deactivate");
    engine.Step(0.016f);  // released here; nothing may touch it afterwards
}

// Ids are looked up by slot; a node made after one is destroyed takes the
// freed slot, and the old id must stay dead rather than name the newcomer.
TEST_F(SceneFixture, OldIdsStayDeadWhenTheirSlotIsReused) {
    std::vector<NodeId> dead;
    for (int round = 0; round < 3; ++round) {
        Node* n = Node::Create("N", root());
        const NodeId id = n->id();
        // Compared with the ids of all earlier rounds, not just the last, so an id that came back
        // after two reuses would be caught too.
        for (NodeId old : dead) EXPECT_NE(old, id);
        Node::Destroy(n);
        dead.push_back(id);
    }
    Node* fresh = Node::Create("Fresh", root());
    for (NodeId old : dead) EXPECT_EQ(Node::FromId(old), nullptr);
    EXPECT_EQ(Node::FromId(fresh->id()), fresh);
    Engine other;
    EXPECT_EQ(other.nodes().Find(fresh->id()), nullptr) << "an id of another engine";
}

// Misuse of the tree is refused with a message saying what to do instead: a
// debug build stops at the call, a release build logs it and leaves the tree
// exactly as it was.
TEST_F(SceneFixture, MisuseIsRefusedAndLeavesTheTreeIntact) {
    Node* a = Node::Create("A", root());
    Node* b = Node::Create("B", a);
    Node* c = Node::Create("C", b);
    struct Case {
        const char* what;
        std::function<void()> misuse;
        // Serves as a regular expression for the death test and as plain text for the log search,
        // so it must be free of characters that are special in a pattern.
        const char* says;
    };
    const Case cases[] = {
        {"under its own grandchild", [&] { a->SetParent(c); }, "one of its own descendants"},
        {"under itself", [&] { b->SetParent(b); }, "cannot move under itself"},
        {"to no parent", [&] { b->SetParent(nullptr); }, "Destroy it"},
        {"the scene root moved", [&] { root()->SetParent(c); }, "the node has no parent"},
        {"the scene root destroyed", [&] { Node::Destroy(root()); }, "scene root cannot be destroyed"},
        {"created without a parent", [&] { EXPECT_EQ(Node::Create("X", nullptr), nullptr); }, "needs a parent"},
        {"cloned without a parent", [&] { EXPECT_EQ(b->Clone(nullptr), nullptr); }, "parent for the copy"},
        {"an attached node added", [&] { EXPECT_EQ(a->AddChild(nullptr), nullptr); }, "detached tree"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Without this the message of an earlier case could satisfy the search for this one.
        Log::Clear();
        // In a debug build the call runs in a child process that has to die with this message, and
        // the tree here is never touched. In a release build it runs in this process, so only
        // there do the checks below look at a tree that has been through the misuse.
        EXPECT_DEBUG_DEATH(k.misuse(), k.says);
#ifdef NDEBUG
        EXPECT_TRUE(Log::Contains(k.says));
#endif
        EXPECT_EQ(c->Path(), "A/B/C");
        EXPECT_EQ(root()->childCount(), 1);
        EXPECT_EQ(a->childCount(), 1);
        EXPECT_EQ(b->childCount(), 1);
        EXPECT_TRUE(c->activeInHierarchy());
    }
}

TEST_F(SceneFixture, GetComponentInChildrenHonoursInactive) {
    Node* a = Node::Create("A", root());
    Node* b = Node::Create("B", a);
    b->AddComponent<Recorder>();
    b->SetActive(false);
    // The false form passes B by because it is inactive, although it has the component.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(false), nullptr);
    EXPECT_NE(a->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

namespace {

// Has no hooks of its own: the walk passes it by without calling it.
struct Inert : ComponentOf<Inert> {};

// Runs `act` when its node is activated (once), before the components after it.
struct Meddler : ComponentOf<Meddler> {
    std::function<void()> act;
    void OnActivate() override {
        // The function is taken out before it is called, so if it causes another activation of
        // this node it finds nothing to run and cannot repeat itself.
        if (auto a = std::exchange(act, nullptr)) a();
    }
};

}  // namespace

// Until a hook runs the walk checks nothing again; once one has, it must see
// what the hook did: a node gone, or switched off itself or above.
TEST_F(SceneFixture, ActivationWalkSeesWhatAHookChanged) {
    struct Case {
        const char* name;
        std::function<void(Node* p, Node* a, Node* b)> act;
        // What is logged from the switch-on of P alone. A's recorder sits behind the Meddler, so
        // once A is gone or inactive it gets not even its create, while B still gets both hooks if
        // only A was destroyed.
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Node*, Node*, Node*) {}, {"A:create", "A:activate", "B:create", "B:activate"}},
        {"destroys B", [](Node*, Node*, Node* b) { Node::Destroy(b); }, {"A:create", "A:activate"}},
        {"switches P off", [](Node* p, Node*, Node*) { p->SetActive(false); }, {}},
        {"destroys A", [](Node*, Node* a, Node*) { Node::Destroy(a); }, {"B:create", "B:activate"}},
        {"switches B off", [](Node*, Node*, Node* b) { b->SetActive(false); }, {"A:create", "A:activate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Node* p = Node::Create("P", root());
        // Built while P is off, so one SetActive(true) starts a single walk over P, A and B in
        // that order.
        p->SetActive(false);
        Node* a = Node::Create("A", p);
        Node* b = Node::Create("B", p);
        p->AddComponent<Inert>();
        a->AddComponent<Inert>();
        // Captures the loop's locals by reference, which holds because it runs inside the
        // SetActive call below.
        a->AddComponent<Meddler>()->act = [&] { c.act(p, a, b); };
        a->AddComponent<Recorder>()->log = &log;
        b->AddComponent<Recorder>()->log = &log;
        p->SetActive(true);
        // Compared before P is destroyed, since that adds deactivate lines to the same list.
        EXPECT_EQ(log, c.want);
        // Has to happen inside the round: the recorders hold a pointer to this round's list. The
        // step then releases the nodes, so the next case starts from an empty scene.
        Node::Destroy(p);
        engine.Step(0.016f);
    }
}
