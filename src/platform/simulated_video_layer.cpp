/*
 * Builds the video screen out of plain nodes and runs its countdown with a tween. Build creates
 * everything hidden; Play resets the state, shows the layer and starts the tween, whose updates
 * write left_ for Refresh to turn into text and bar length. At the end the close button appears
 * and the owner is told through calls_. Play and Refresh find their nodes by name or path, so the
 * names given in Build must match those lookups.
 */
#include "platform/simulated_video_layer.h"

#include <cmath>
#include <string>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"

namespace vl {

namespace {

Color Hex(const char* html) {
    // A colour string that fails to parse gives white rather than an error.
    return Color::FromHtml(html).value_or(Color::White());
}

Text* AddLabel(Node* parent, const char* name, Vec3 pos, Vec2 size, const std::string& text,
               int fontSize, const char* color, bool bold = false) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    auto* t = n->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(Hex(color));
    t->SetBold(bold);
    return t;
}

Image* AddRect(Node* parent, const char* name, Vec3 pos, Vec2 size, const char* color, float radius,
               bool raycast) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(pos);
    n->SetSize(size);
    auto* img = n->AddComponent<Image>();
    img->SetColor(Hex(color));
    img->SetCornerRadius(radius);
    img->SetRaycastTarget(raycast);
    return img;
}

}  // namespace

SimulatedVideoLayer* SimulatedVideoLayer::Build(Node* root, Calls calls) {
    Node* n = Node::Create(kLayerName, root);
    n->SetActive(false);
    n->SetSize(root->size());
    // Opaque and catching taps: nothing of the game can be touched under it.
    auto* bg = n->AddComponent<Image>();
    bg->SetColor(Hex("#05060A"));

    // Widths follow the root: at 720 wide the screen panel is 640 and the bar 560, while the
    // heights are fixed.
    const float w = root->size().x;
    AddLabel(n, "TitleTxt", {0, 460, 0}, {w - 64, 64}, "模拟激励视频", 48, "#E7B84A", true);
    AddLabel(n, "NoticeTxt", {0, 380, 0}, {w - 64, 72}, "这里的广告网络是模拟的，不会播放真实广告",
             26, "#A9A39A");
    Image* screen = AddRect(n, "Screen", {0, 80, 0}, {w - 80, 360}, "#2A3042", 24, false);
    AddLabel(screen->node(), "PlayingTxt", {0, 30, 0}, {w - 120, 64}, "▶ 视频播放中", 36, "#F2EEE6",
             true);
    Image* bar =
        AddRect(screen->node(), "ProgressBar", {0, -120, 0}, {w - 160, 16}, "#3A4258", 8, false);
    // As wide as the bar itself; the fill amount, not the size, shows the progress.
    Image* fill = AddRect(bar->node(), "Fill", {0, 0, 0}, {w - 160, 16}, "#C8902E", 8, false);
    fill->SetFillAmount(0);
    AddLabel(n, kCountdownName, {0, -200, 0}, {w - 64, 56}, "", 30, "#F2EEE6");
    // The only rectangle here that catches taps, since it carries the button.
    Image* btnBg = AddRect(n, kCloseBtnName, {0, -400, 0}, {240, 88}, "#C8902E", 16, true);
    btnBg->node()->AddComponent<Button>();
    AddLabel(btnBg->node(), "Txt", {0, 0, 0}, {240, 88}, "关闭", 30, "#12141C");
    btnBg->node()->SetActive(false);

    auto* layer = n->AddComponent<SimulatedVideoLayer>();
    layer->calls_ = std::move(calls);
    // calls_ is read when the tap happens, not captured now, so Detach also silences the button.
    btnBg->node()->GetComponent<Button>()->AddListener([layer] {
        if (layer->calls_.closeTapped) layer->calls_.closeTapped();
    });
    return layer;
}

SimulatedVideoLayer::~SimulatedVideoLayer() {
    // Empty after Detach and in copies, so in those cases no one is told.
    if (calls_.gone) calls_.gone();
}

void SimulatedVideoLayer::Play(float seconds, bool closeAtOnce) {
    Node* n = node();
    // A countdown left from an earlier Play must not go on writing left_ beside the new one.
    countdown_.Kill();
    total_ = seconds;
    left_ = seconds;
    n->SetAsLastSibling();
    n->SetActive(true);
    // The button may still be visible from the previous video, so it is hidden before the
    // early-close case shows it again.
    if (Node* close = n->Find(kCloseBtnName)) close->SetActive(false);
    if (closeAtOnce) ShowClose("跳过");
    Refresh();
    // Real time: the stand-in plays at the same pace whatever the game speed.
    countdown_ = Tween::FromTo(*n->engine(), [this](float v) { left_ = v; }, seconds, 0.0f, seconds)
                     .SetEase(Ease::Linear)
                     .SetIgnoreTimeScale()
                     .SetTarget(n)
                     .OnUpdate([this] { Refresh(); })
                     .OnComplete([this] {
                         // Set exactly, so Refresh picks the finished text and a full bar whatever
                         // the last update wrote.
                         left_ = 0;
                         Refresh();
                         // Relabels the button if it was already offered for skipping. The owner
                         // is called last, when the layer already shows its final state.
                         ShowClose("关闭");
                         if (calls_.ended) calls_.ended();
                     });
}

void SimulatedVideoLayer::Stop() {
    countdown_.Kill();
    node()->SetActive(false);
}

void SimulatedVideoLayer::ShowClose(const char* label) {
    Node* close = node()->Find(kCloseBtnName);
    if (!close) return;
    if (auto* t = close->GetComponentInChildren<Text>(true)) t->SetText(label);
    close->SetActive(true);
}

void SimulatedVideoLayer::Refresh() {
    Node* n = node();
    // Rounded up, so 4.2 seconds left reads as 5 and 0.3 as 1; the number never shows 0 before the
    // reward text.
    if (auto* t = n->Find(kCountdownName))
        if (auto* label = t->GetComponent<Text>())
            label->SetText(left_ > 0 ? std::to_string(static_cast<int>(std::ceil(left_))) +
                                           " 秒后获得奖励"
                                     : "奖励已获得，可以关闭了");
    if (auto* f = n->Find("Screen/ProgressBar/Fill"))
        if (auto* img = f->GetComponent<Image>())
            img->SetFillAmount(total_ > 0 ? 1 - left_ / total_ : 1);
}

}  // namespace vl
