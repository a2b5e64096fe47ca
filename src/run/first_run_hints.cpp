#include "run/first_run_hints.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/text.h"
#include "shell/player_settings.h"
#include "ui/ui_mgr.h"

namespace {

// A line of the 28 px words: the face's own line height.
constexpr float kLine = 41;
// Where a bubble stands: high on the screen, over the wall above the
// fighters, or low, just over the choice bar it explains.
constexpr float kHighY = 448;
constexpr float kLowY = -270;

}  // namespace

std::string FirstRunHints::Key(Hint h) {
    switch (h) {
        case Hint::Fight: return "hint.fight";
        case Hint::Detail: return "hint.detail";
        case Hint::Choices: return "hint.choices";
        case Hint::WishPool: return "hint.wishPool";
        case Hint::Star: return "hint.star";
    }
    return "hint";
}

std::string FirstRunHints::Words(Hint h) {
    switch (h) {
        case Hint::Fight: return "战斗会自动进行：英雄与怪物轮流出手，直到一方倒下。";
        case Hint::Detail: return "点击怪物，可以查看它的属性和技能。";
        case Hint::Choices:
            return "胜利后三选一：\n"
                   "吞噬：花金币吞下怪物，获得它的属性和技能\n"
                   "扫荡：花金币再引来一只本层怪物，一击即倒\n"
                   "下一层：前往更深一层，英雄回满血";
        case Hint::WishPool: return "许愿池出现了！点击它许下愿望，让想要的怪物更常出现。";
        case Hint::Star:
            return "怪物头上的★：吞噬它，已吞噬的同类怪物就会升星。\n"
                   "紫色★：吞噬它，可任选一只已吞噬的怪物升星。";
    }
    return "";
}

FirstRunHints* FirstRunHints::Current() {
    // Found in the scene the UI manager is bound to, so that it goes with it.
    vl::Node* canvas = UIMgr::Ins().canvasTf;
    vl::Node* n = canvas ? canvas->Find("HintUI") : nullptr;
    return n ? n->GetComponent<FirstRunHints>() : nullptr;
}

void FirstRunHints::Offer(Hint h) {
    if (FirstRunHints* hints = Current()) hints->offer(h);
}

void FirstRunHints::OnCreate() {
    if (vl::Engine* e = node()->engine())
        e->events().SetTapObserver([id = node()->id()] {
            vl::Node* n = vl::Node::FromId(id);
            if (auto* hints = n ? n->GetComponent<FirstRunHints>() : nullptr; hints && hints->showing())
                hints->Dismiss();
        });
}

void FirstRunHints::OnDeactivate() {
    waiting_.clear();
    if (showing_) Dismiss();
}

vl::Node* FirstRunHints::bubble() {
    // Built when the first hint comes up, not with the scene: the start
    // screen is up sooner, and a player who has seen every hint never pays
    // for it.
    if (!bubbleTried_) {
        bubbleTried_ = true;
        bubble_ = vl::Prefab::TryInstantiate(BUBBLE, node());
        if (vl::Node* w = bubble_ ? bubble_->Find("Words") : nullptr) words_ = w->GetComponent<vl::Text>();
    }
    return bubble_;
}

bool FirstRunHints::done(Hint h) const {
    return PlayerSettings::Ins().Flag(Key(h));
}

void FirstRunHints::offer(Hint h) {
    if (done(h) || !bubble()) return;
    if (showing_ && current_ == h) return;
    if (std::find(waiting_.begin(), waiting_.end(), h) != waiting_.end()) return;
    if (showing_)
        waiting_.push_back(h);
    else
        show(h);
}

void FirstRunHints::show(Hint h) {
    current_ = h;
    showing_ = true;
    const std::string key = Key(h);
    PlayerSettings::Ins().SetFlag(key, true);
    const std::string words = Words(h);
    // Rows as the label wraps them: 21 Chinese characters of 28 px a row.
    int rows = 0, chars = 0;
    for (std::size_t i = 0; i <= words.size(); ++i) {
        if (i == words.size() || words[i] == '\n') {
            rows += std::max(1, (chars + 20) / 21);
            chars = 0;
        } else if ((static_cast<unsigned char>(words[i]) & 0xC0) != 0x80) {
            ++chars;
        }
    }
    const float textH = kLine * static_cast<float>(rows);
    const float h2 = (textH + 30 + 44) / 2;  // the words, the footer, the margins
    bubble_->SetSize({648, 2 * h2});
    bubble_->SetLocalPosition({0, h == Hint::Choices ? kLowY + h2 : kHighY, 0});
    if (vl::Node* p = bubble_->Find("Panel")) p->SetSize({640, 2 * h2 - 8});
    if (vl::Node* m = bubble_->Find("More")) m->SetLocalPosition({0, -h2 + 26, 0});
    if (vl::Node* w = bubble_->Find("Words")) {
        w->SetSize({600, textH});
        w->SetLocalPosition({0, h2 - 16 - textH / 2, 0});
    }
    if (words_) words_->SetText(words);
    bubble_->SetActive(true);
    vl::Log::Info("hint: " + key);
}

void FirstRunHints::Dismiss() {
    showing_ = false;
    if (bubble_) bubble_->SetActive(false);
    if (!waiting_.empty()) {
        const Hint next = waiting_.front();
        waiting_.pop_front();
        if (!done(next)) show(next);
    }
}
