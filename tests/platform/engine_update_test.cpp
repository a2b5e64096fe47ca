// The frame step calls OnUpdate only on components that have one, in the
// order a pre-order walk of the scene meets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace vl;

namespace {

std::vector<std::string> g_calls;

struct Ticker : ComponentOf<Ticker> {
    std::string tag;
    void OnUpdate() override { g_calls.push_back(tag); }
};

struct Quiet : ComponentOf<Quiet> {};

// Derives from a component class and clones itself by hand.
struct LoudTicker : Ticker {
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LoudTicker>(*this); }
    void OnUpdate() override { g_calls.push_back(tag + "!"); }
};

template <class T>
T* Add(Node* n, const std::string& tag) {
    T* t = n->AddComponent<T>();
    t->tag = tag;
    return t;
}

std::vector<std::string> OneStep(Engine& e) {
    g_calls.clear();
    e.Step(1.0f / 60);
    return g_calls;
}

TEST(EngineUpdate, OnlyComponentsWithAnUpdateAndInTreeOrder) {
    EXPECT_FALSE(Quiet().HasUpdate());
    EXPECT_TRUE(Ticker().HasUpdate());
    EXPECT_TRUE(LoudTicker().HasUpdate());

    Engine engine;
    Node* a = Node::Create("A", engine.root());
    Node* b = Node::Create("B", engine.root());
    Node* a1 = Node::Create("A1", a);
    Add<Ticker>(a1, "a1");
    Add<Ticker>(b, "b");
    b->AddComponent<Quiet>();
    Add<LoudTicker>(b, "b2");
    Add<Ticker>(a, "a");
    using V = std::vector<std::string>;
    // The first step starts them all; a parent before its children, a node's
    // components in the order they were added.
    EXPECT_EQ(OneStep(engine), (V{"a", "a1", "b", "b2!"}));

    b->SetAsFirstSibling();
    EXPECT_EQ(OneStep(engine), (V{"b", "b2!", "a", "a1"}));
    a1->SetParent(b, false);
    EXPECT_EQ(OneStep(engine), (V{"b", "b2!", "a1", "a"}));
    b->SetActive(false);
    EXPECT_EQ(OneStep(engine), (V{"a"}));
    b->SetActive(true);
    Node::Destroy(a);
    EXPECT_EQ(OneStep(engine), (V{"b", "b2!", "a1"}));
    // A clone starts fresh and updates from the step it starts in.
    b->Clone(engine.root());
    EXPECT_EQ(OneStep(engine), (V{"b", "b2!", "a1", "b", "b2!", "a1"}));
}

}  // namespace
