#pragma once
// A horizontal bar with a value from 0 to 1, shown by its fill image: the
// slider sets that image's fill amount, so the image is drawn over that
// fraction of its width. The fill image is named by its path from the
// slider's node, so a cloned bar drives its own. Display only: it takes no
// taps.

#include <string>

#include "platform/component.h"

namespace vl {

class Image;

class Slider : public ComponentOf<Slider> {
  public:
    float value() const { return value_; }
    void SetValue(float v);
    // The image that shows the value: a descendant of the slider's node, or
    // null for none.
    void SetFillImage(Image* image);
    Image* fillImage() const;

    // Layout-file properties: "value": 0..1; "fillImage": the path of the
    // fill image's node from the slider's ("Fill", "Area/Fill").
    static constexpr const char* kProps[] = {"value", "fillImage"};
    void Load(const nlohmann::json& props) override;
    void OnActivate() override;

  private:
    float value_ = 1;
    std::string fillPath_;
};

}  // namespace vl
