#pragma once
// A scrolling area: the node's own rectangle is the viewport (its children
// are clipped to it when drawn, and taps outside it do not reach them); its
// child named "Content" moves. Dragged with a finger or the mouse, scrolled
// with the wheel, and kept inside the content's bounds.
//
// At offset 0 the content's top edge sits on the viewport's top edge (and, for
// a horizontal view, its left edge on the viewport's left edge). An axis that
// does not scroll leaves the content's position on that axis alone. Offsets
// are in the viewport's own units (canvas units at scale 1).

#include "platform/component.h"
#include "platform/math_types.h"

namespace vl {

class Node;

class ScrollView : public ComponentOf<ScrollView> {
  public:
    ScrollView() { kinds_ |= kScrollView; }
    Node* content() const;
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    // How far the content has been moved from its resting place (canvas units;
    // positive y shows rows further down).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    void ScrollBy(Vec2 delta) { SetOffset(offset_ + delta); }
    // The furthest the content can move, from its size and the viewport's.
    Vec2 MaxOffset() const;

    // Clamps the offset again (the content may have changed size) and places
    // the content. The layout pass runs it after the content's own layout.
    void Refresh() { SetOffset(offset_); }

    // Layout-file properties: "vertical": bool, "horizontal": bool.
    static constexpr const char* kProps[] = {"vertical", "horizontal"};
    void Load(const nlohmann::json& props) override;
    void OnActivate() override;

  private:
    void Apply();
    bool vertical_ = true;
    bool horizontal_ = false;
    Vec2 offset_;
};

}  // namespace vl
