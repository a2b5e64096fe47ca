#pragma once
// A filled rectangle: colour and alpha, an optional sprite (a name the
// renderer resolves: a file under res/Sprites, or a figure drawn in code),
// optional rounded corners, and a horizontal fill amount for bars.

#include <string>

#include "platform/graphic.h"

namespace vl {

class Image : public ComponentOf<Image, Graphic> {
  public:
    Image() { kinds_ |= kImage; }
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string s) { sprite_ = std::move(s); }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r; }
    // 0..1 of the width drawn, from the left edge.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // Layout-file properties: the graphic's ("color", "alpha", "raycast") and
    //   "sprite": name    "radius": corner radius    "fill": 0..1
    static constexpr const char* kProps[] = {"color",  "alpha",  "raycast",
                                             "sprite", "radius", "fill"};
    void Load(const nlohmann::json& props) override;

  private:
    std::string sprite_;
    float cornerRadius_ = 0;
    float fillAmount_ = 1;
};

}  // namespace vl
