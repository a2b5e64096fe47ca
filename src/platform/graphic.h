#pragma once
// Base of everything drawn with a colour: images and text labels. A graphic
// whose raycastTarget is set catches taps over its rectangle (so a dialog's
// dimming mask blocks the screen under it).

#include "platform/component.h"
#include "platform/math_types.h"

namespace vl {

class Graphic : public Component {
  public:
    Graphic() { kinds_ |= kGraphic; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r);

    // Layout-file properties every graphic accepts:
    //   "color": "#RRGGBB" or "#RRGGBBAA"   "alpha": 0..1 (over the colour's)
    //   "raycast": whether it catches taps
    static constexpr const char* kProps[] = {"color", "alpha", "raycast"};

  protected:
    void LoadGraphic(const nlohmann::json& props);

    Color color_ = Color::White();

  private:
    // Set through SetRaycastTarget only: the node counts the targets below it.
    bool raycastTarget_ = true;
};

}  // namespace vl
