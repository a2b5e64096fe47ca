/*
 * Checks how a Button runs its listeners, what a clone of it carries over, and how a Slider passes
 * its value on to an Image. The engine supplies the root that the nodes hang from.
 */
#include "platform/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/slider.h"

using namespace vl;

namespace {

TEST(Button, ListenersRunInOrderAndChangesDuringAClickWaitForTheNext) {
    Button b;
    std::vector<int> ran;
    b.AddListener([&] { ran.push_back(1); });
    // This listener empties the list while it is being run. The click under way still reaches the
    // 4, and the replacement that pushes 3 first runs on the second click.
    b.AddListener([&] {
        ran.push_back(2);
        b.RemoveAllListeners();
        b.AddListener([&] { ran.push_back(3); });
    });
    b.AddListener([&] { ran.push_back(4); });
    b.Click();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
    b.Click();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 3}));
}

TEST(Button, ACloneKeepsInteractableButNotListeners) {
    Engine engine;
    Node* n = Node::Create("Btn", engine.root());
    auto* b = n->AddComponent<Button>();
    // Gives the original one listener, so that a count of 0 on the copy means something.
    b->AddListener([] {});
    b->SetInteractable(false);
    Node* copy = n->Clone(engine.root());
    auto* cb = copy->GetComponent<Button>();
    EXPECT_EQ(cb->listenerCount(), 0);
    EXPECT_FALSE(cb->interactable());
}

TEST(Slider, DrivesTheFillImageAndClamps) {
    Engine engine;
    Node* bar = Node::Create("HpBar", engine.root());
    Node* area = Node::Create("Fill Area", bar);
    auto* fill = Node::Create("Fill", area)->AddComponent<Image>();
    auto* s = bar->AddComponent<Slider>();
    s->SetValue(0.4f);
    // A child named "Fill" is not picked up by its name; the image stays full until it is set
    // explicitly.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "no fill image yet";
    s->SetFillImage(fill);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f) << "it shows the value at once";
    s->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    // Values are held to 0..1 in the slider itself, not just in the image: -3 is stored as 0, and
    // 7 fills the image to 1.
    s->SetValue(-3);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    s->SetValue(7);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

}  // namespace
