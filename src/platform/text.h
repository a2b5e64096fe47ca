#pragma once
// A text label. The string is kept exactly as written, rich-text markup
// (<color=#RRGGBB>, <b>, <size=N>) included; the renderer lays it out inside
// the node's rectangle. Labels do not catch taps unless told to.

#include <string>

#include "platform/graphic.h"

namespace vl {

class Text : public ComponentOf<Text, Graphic> {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text() {
        kinds_ |= kText;
        SetRaycastTarget(false);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void SetAlignment(HAlign h, VAlign v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    // Wrap inside the rectangle's width (true) or run on in one line.
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    // Layout-file properties: the graphic's ("color", "alpha", "raycast") and
    //   "text": string   "size": font size   "bold": bool
    //   "align": "left" | "center" | "right"   "valign": "top" | "middle" | "bottom"
    //   "wrap": bool     "lineSpacing": multiple of the font size
    static constexpr const char* kProps[] = {"color", "alpha", "raycast", "text", "size",
                                             "bold",  "align", "valign",  "wrap", "lineSpacing"};
    void Load(const nlohmann::json& props) override;

  private:
    std::string text_;
    int fontSize_ = 28;
    bool bold_ = false;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = true;
    float lineSpacing_ = 1.2f;
};

}  // namespace vl
