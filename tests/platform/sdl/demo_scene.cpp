#include "platform/sdl/demo_scene.h"

#include <string>

#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/text.h"

using namespace vl;

namespace demo {

namespace {

Node* Box(const char* name, Node* parent, Vec2 localCentre, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition({localCentre.x, localCentre.y, 0});
    n->SetSize(size);
    return n;
}

Image* Fill(Node* n, Color c, float radius = 0) {
    auto* img = n->AddComponent<Image>();
    img->SetColor(c);
    img->SetCornerRadius(radius);
    return img;
}

Text* Label(Node* n, const std::string& text, int size, Color c, Text::HAlign h = Text::HAlign::Center) {
    auto* t = n->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    t->SetAlignment(h, Text::VAlign::Middle);
    return t;
}

}  // namespace

void Build(Node* root) {
    const Vec2 canvasSize{Engine::kCanvasWidth, Engine::kCanvasHeight};
    Node* canvas = Box("Canvas", root, {0, 0}, canvasSize);
    Node* normal = Box("UINormal", canvas, {0, 0}, canvasSize);
    Node* dialogs = Box("DialogUI", canvas, {0, 0}, canvasSize);

    Node* demo = Box("Demo", normal, {0, 0}, canvasSize);
    Fill(demo, kBackground);

    Label(Box("Title", demo, kTitle.center, kTitle.size),
          "<b>Vorlune</b> 演示 <size=44>大字</size> <color=#FFFFFF80>半透明</color>", 40, kTitleColor);
    Label(Box("Grades", demo, {0, 480}, {640, 50}),
          "<color=#D5D5D5>普通</color> · <color=#00B41C>优秀</color> · <color=#009DFF>精良</color> · "
          "<color=#D60CFF><b>史诗</b></color> · <color=#E78802><b><size=34>传说</size></b></color>",
          28, Color::White());

    Fill(Box("Panel", demo, kPanel.center, kPanel.size), kPanelColor, 24);
    Text* para = Label(Box("Paragraph", demo, kParagraph.center, kParagraph.size),
                       "门前的骨头直直地插在土里。勇者踏入地牢，吞噬怪物，夺取它们的力量！"
                       "每一层都有新的敌人（以及宝藏），小心前进；别回头。"
                       "Latin words wrap only at spaces, like this sentence does.",
                       28, kParagraphColor, Text::HAlign::Left);
    para->SetAlignment(Text::HAlign::Left, Text::VAlign::Top);

    Node* btn = Box("DemoBtn", demo, kButton.center, kButton.size);
    Fill(btn, kButtonColor, 20);
    btn->AddComponent<Button>();
    Text* btnLabel = Label(Box("Label", btn, {0, 0}, kButton.size), "开始 <b>Start</b>", 34, Color::White());
    btnLabel->SetWrap(false);

    Node* slider = Box("HpSlider", demo, kSlider.center, kSlider.size);
    Fill(slider, kSliderBack, 0);
    Node* fill = Box("Fill", slider, {0, 0}, kSlider.size);
    Fill(fill, kSliderFill);
    slider->AddComponent<Slider>()->SetValue(kSliderValue);
    Label(Box("SliderLabel", demo, {0, -80}, {520, 40}), "生命 <color=#FF6060>60%</color>", 24, Color::White());

    // The list: the viewport clips, the content holds 30 rows from its top.
    Node* list = Box("List", demo, kList.center, kList.size);
    Fill(list, kListBack, 0);
    list->AddComponent<ScrollView>();
    const float contentH = kRows * kRowHeight;
    Node* content = Box("Content", list, {0, kList.size.y / 2 - contentH / 2}, {kList.size.x, contentH});
    for (int i = 0; i < kRows; ++i) {
        Node* row = Box(("Row" + std::to_string(i)).c_str(), content,
                        {0, contentH / 2 - kRowHeight / 2 - static_cast<float>(i) * kRowHeight},
                        {kList.size.x - 20, kRowHeight - 8});
        Fill(row, kRowColor, 8);
        Label(Box("Txt", row, {0, 0}, row->size()), "第 " + std::to_string(i + 1) + " 行 · Row " + std::to_string(i + 1),
              26, Color::White());
    }

    Node* dialog = Box("DemoDialog", dialogs, kDialog.center, kDialog.size);
    Fill(dialog, kDialogColor, 12);
    Label(Box("Txt", dialog, {0, 0}, kDialog.size), "对话层", 30, Color::White());
}

}  // namespace demo
