/*
 * Checks the lifetimes of two kinds of singleton: one built on first use and kept until disposed,
 * and one that follows the active state of a scene node.
 */
#include "shell/q_singleton.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "shell/q_scene_singleton.h"

namespace {

struct Counter : QSingleton<Counter> {
    int value = 0;
};

struct Widget : QSceneSingleton<Widget> {};

}  // namespace

TEST(QSingleton, CreatedOnFirstUseAndFreshAfterDispose) {
    // The instance outlives a test, so it is dropped at both ends; the 7 set below must be gone
    // after Dispose.
    Counter::Dispose();
    Counter& a = Counter::Ins();
    a.value = 7;
    EXPECT_EQ(&Counter::Ins(), &a);
    EXPECT_EQ(Counter::Ins().value, 7);
    Counter::Dispose();
    EXPECT_EQ(Counter::Ins().value, 0);
    Counter::Dispose();
}

TEST(QSceneSingleton, PublishesTheComponentWhileItsNodeIsActive) {
    vl::Engine engine;
    // Ins is static and outlives the engine, so it is reset first.
    Widget::Ins = nullptr;
    vl::Node* a = vl::Node::Create("A", engine.root());
    a->SetActive(false);
    Widget* wa = a->AddComponent<Widget>();
    EXPECT_EQ(Widget::Ins, nullptr) << "nothing is created or published before activation";
    a->SetActive(true);
    EXPECT_EQ(Widget::Ins, wa);

    // A second active one takes over; deactivating either empties Ins.
    vl::Node* b = vl::Node::Create("B", engine.root());
    Widget* wb = b->AddComponent<Widget>();
    EXPECT_EQ(Widget::Ins, wb);
    a->SetActive(false);
    EXPECT_EQ(Widget::Ins, nullptr);
    // Node B is still active, yet the latest activation wins.
    a->SetActive(true);
    EXPECT_EQ(Widget::Ins, wa);
    vl::Node::Destroy(a);
    EXPECT_EQ(Widget::Ins, nullptr);
}
