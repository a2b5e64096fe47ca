#pragma once
// STUB: the text label widget is being written; this is its contract. The
// real one keeps these members and adds size, colour, alignment and so on.

#include <string>

#include "platform/component.h"

namespace vl {

class Text : public ComponentOf<Text> {
public:
    // The string as written, rich-text markup included.
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

}  // namespace vl
