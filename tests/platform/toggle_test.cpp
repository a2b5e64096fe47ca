/*
 * Checks toggles both alone and under a ToggleGroup, by the value-changed calls they make and by
 * the Checkmark child that shows their state. The fixture's three listeners append to one shared
 * list, so a test can check the order of calls across toggles as well as the final state. Tests
 * drive the toggles directly through SetIsOn or OnTap; the engine is stepped only where the group
 * has to settle its starting choice.
 */
#include "platform/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/image.h"

using namespace vl;

namespace {

struct ToggleFixture : ::testing::Test {
    Engine engine;
    Node* row = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> tabs;
    std::vector<std::string> heard;  // "name=value" per value-changed call

    void SetUp() override {
        row = Node::Create("Tabs", engine.root());
        // The toggles are never handed this group: they are created beneath its node, and group()
        // still returns it.
        group = row->AddComponent<ToggleGroup>();
        for (const char* name : {"A", "B", "C"}) {
            Node* n = Node::Create(name, row);
            Node::Create("Checkmark", n);
            auto* t = n->AddComponent<Toggle>();
            t->AddValueChanged(
                [this, n](bool v) { heard.push_back(n->name() + "=" + (v ? "1" : "0")); });
            tabs.push_back(t);
        }
    }
    bool Mark(int i) {
        return tabs[static_cast<size_t>(i)]->node()->Find("Checkmark")->activeSelf();
    }
};

TEST_F(ToggleFixture, TurningOneOnTurnsTheOthersOff) {
    tabs[0]->SetIsOn(true);
    tabs[2]->OnTap();
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    // The toggle going off reports before the one coming on; B was off throughout and reports
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"A=1", "A=0", "C=1"}));
    EXPECT_FALSE(Mark(0));
    EXPECT_FALSE(Mark(1));
    EXPECT_TRUE(Mark(2));
    EXPECT_EQ(tabs[1]->group(), group);
}

TEST_F(ToggleFixture, TheOnToggleStaysOnUnlessTheGroupAllowsSwitchOff) {
    tabs[1]->SetIsOn(true);
    // Drops the "B=1" from switching on, so the list shows only what the refused attempts report.
    heard.clear();
    tabs[1]->OnTap();
    tabs[1]->SetIsOn(false);  // the only one on: a tab row always shows a tab
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_TRUE(heard.empty());

    group->SetAllowSwitchOff(true);
    tabs[1]->OnTap();
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_FALSE(group->AnyOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"B=0"}));
}

TEST_F(ToggleFixture, SilentSetAndNonInteractable) {
    tabs[0]->SetIsOn(true, false);
    // Silence covers the whole exchange: the group still turns A off, but neither "A=0" nor "B=1"
    // is heard.
    tabs[1]->SetIsOn(true, false);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(Mark(1));
    tabs[2]->SetInteractable(false);
    EXPECT_FALSE(tabs[2]->Interactable());
}

TEST_F(ToggleFixture, GroupSettlesOnOneBeforeItsFirstFrame) {
    engine.Step(0.016f);  // none was on: the first is switched on
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"A=1"}));

    // Stored with two on (the group came last), the first of them is kept.
    Node* other = Node::Create("Other", engine.root());
    std::vector<Toggle*> ts;
    for (const char* name : {"X", "Y", "Z"})
        ts.push_back(Node::Create(name, other)->AddComponent<Toggle>());
    // With no group above them yet, both can be on at once.
    ts[1]->SetIsOn(true);
    ts[2]->SetIsOn(true);
    other->AddComponent<ToggleGroup>();
    engine.Step(0.016f);
    EXPECT_EQ((std::vector<bool>{ts[0]->isOn(), ts[1]->isOn(), ts[2]->isOn()}),
              (std::vector<bool>{false, true, false}));
}

TEST(ToggleAlone, FlipsAndCheckmarkFollowsFromCreation) {
    Engine engine;
    Node* holder = Node::Create("Holder", engine.root());
    holder->SetActive(false);
    Node* n = Node::Create("Sound", holder);
    Node* mark = Node::Create("Checkmark", n);
    auto* t = n->AddComponent<Toggle>();
    t->SetIsOn(true, false);
    mark->SetActive(false);   // as a layout might store it
    holder->SetActive(true);  // OnCreate shows the mark for the stored value
    EXPECT_TRUE(mark->activeSelf());
    std::vector<bool> values;
    t->AddValueChanged([&](bool v) { values.push_back(v); });
    t->OnTap();
    t->OnTap();
    // It starts on, so the first tap gives false and the second true; without a group nothing
    // refuses the switch-off.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_EQ(t->group(), nullptr);
}

}  // namespace
