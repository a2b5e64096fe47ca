/*
 * Walks one small scene through a list of changes and checks that the memo can tell a frame that
 * draws the same picture from one that does not. For each step the scene is changed, the draw list
 * is built again from the root, the memo is asked about it, and only then is that list remembered.
 * The steps share one engine and one memo, so each builds on the scene left by those before it and
 * their order matters.
 */
#include "platform/draw_list_memo.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/draw_list_builder.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"

using namespace vl;

namespace {

// Frame after frame, a change to the scene and whether the new list draws
// what the last one drew; every frame is remembered after it is asked.
TEST(DrawListMemo, TellsAFrameThatDrawsTheSamePictureFromOneThatChanges) {
    Engine engine;
    Node* box = Node::Create("box", engine.root());
    box->SetSize({200, 100});
    auto* img = box->AddComponent<Image>();
    img->SetSprite("hero_1");
    Node* label = Node::Create("label", engine.root());
    label->SetSize({300, 60});
    auto* txt = label->AddComponent<Text>();
    txt->SetText("冷却中 3秒");

    DrawList list;
    DrawListMemo memo;
    struct Step {
        const char* what;
        std::function<void()> change;
        // The answer expected against the frame just before, not the first one: "still hidden" is
        // the same although the box was once visible.
        bool same;
    } steps[] = {
        {"first frame: nothing remembered", [] {}, false},
        {"nothing changed", [] {}, true},
        {"a node renamed", [&] { box->SetName("crate"); }, true},
        // The memo keeps its own copy: the old string is gone by now.
        {"text changed and put back", [&] { txt->SetText(std::string("冷却中 3秒") + ""); }, true},
        {"one digit of the text", [&] { txt->SetText("冷却中 2秒"); }, false},
        {"moved one unit", [&] { box->SetLocalPosition({1, 0, 0}); }, false},
        {"scaled", [&] { box->SetLocalScale({1.01f, 1, 1}); }, false},
        {"alpha", [&] { img->SetAlpha(0.5f); }, false},
        {"another sprite", [&] { img->SetSprite("hero_2"); }, false},
        {"fill", [&] { img->SetFillAmount(0.5f); }, false},
        {"rounded corners", [&] { img->SetCornerRadius(8); }, false},
        {"label size", [&] { txt->SetFontSize(30); }, false},
        {"drawn in the other order", [&] { label->SetAsFirstSibling(); }, false},
        {"hidden", [&] { box->SetActive(false); }, false},
        {"still hidden", [] {}, true},
        {"forgotten", [&] { memo.Forget(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        DrawListBuilder::Build(*engine.root(), list);
        // Asked before Remember, since a list remembered first would be compared with itself.
        EXPECT_EQ(memo.Same(list), s.same);
        memo.Remember(list);
    }
}

}  // namespace
