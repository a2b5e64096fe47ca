#pragma once
// The widget demo drawn by the renderer and window tests, shipped as layout
// files under res/Qorin/Prefab/Demo/: labels with colour, bold and size spans
// in Chinese and Latin, a wrapped paragraph, a button, a slider, a scrolling
// list of 30 rows, and a small dialog on the dialog layer. The numbers below
// repeat the layout's; they are what the tests look for in the picture.

#include "platform/math_types.h"

namespace vl {
class Node;
}

namespace demo {

// Canvas rectangles (centre, size) of the pieces, canvas units.
constexpr vl::Rect kTitle{{0, 560}, {640, 90}};
constexpr vl::Rect kPanel{{0, 300}, {640, 300}};
constexpr vl::Rect kParagraph{{0, 300}, {600, 260}};
constexpr vl::Rect kButton{{0, 80}, {320, 96}};
constexpr vl::Rect kSlider{{0, -30}, {520, 32}};
constexpr float kSliderValue = 0.6f;
constexpr vl::Rect kList{{0, -340}, {600, 440}};
constexpr int kRows = 30;
constexpr float kRowHeight = 64;
constexpr vl::Rect kDialog{{180, 120}, {260, 90}};  // over the button's right end

// Colours the tests tell apart.
constexpr vl::Color kBackground{0.12f, 0.13f, 0.16f, 1};
constexpr vl::Color kTitleColor{1, 1, 0, 1};
constexpr vl::Color kPanelColor{0.2f, 0.22f, 0.28f, 1};
constexpr vl::Color kParagraphColor{1, 1, 1, 1};
constexpr vl::Color kButtonColor{0.18f, 0.40f, 0.72f, 1};
constexpr vl::Color kSliderBack{0.05f, 0.05f, 0.05f, 1};
constexpr vl::Color kSliderFill{0.9f, 0.2f, 0.2f, 1};
constexpr vl::Color kListBack{0.08f, 0.08f, 0.1f, 1};
constexpr vl::Color kRowColor{0.18f, 0.49f, 0.2f, 1};
constexpr vl::Color kDialogColor{0.78f, 0.16f, 0.16f, 1};

// Builds Canvas with its UINormal and DialogUI layers under `root` and loads
// Demo into the first, DemoDialog into the second.
// The button is Canvas/UINormal/Demo/DemoBtn; its listener is for the caller.
void Build(vl::Node* root);

}  // namespace demo
