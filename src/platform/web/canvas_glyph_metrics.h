#pragma once
// Glyph metrics for the rich-text layout, answered by the browser's canvas
// (measureText with the page's font stack) and cached: every glyph, size and
// weight is asked of the browser once, so laying out a label again costs no
// trip to JavaScript. Sizes are canvas units (the font is measured at that
// many CSS pixels), so the layout does not change with the page's size.
//
// The measuring itself is handed in, so that the cache can be checked
// without a browser.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/rich_text.h"

namespace vl::web {

class CanvasGlyphMetrics : public GlyphMetrics {
public:
    struct FontExtent {
        float ascent = 0;   // top of the line to the baseline
        float descent = 0;  // baseline to the bottom of the line
    };
    using AdvanceFn = std::function<float(char32_t cp, int size, bool bold)>;
    using ExtentFn = std::function<FontExtent(int size, bool bold)>;

    CanvasGlyphMetrics(AdvanceFn advance, ExtentFn extent);
    // Measures through the page's canvas.
    static CanvasGlyphMetrics& Browser();

    float Advance(char32_t cp, int size, bool bold) override;
    float LineHeight(int size, bool bold) override;
    float Ascent(int size, bool bold) override;

    // Questions that went to the measuring functions so far.
    long measured() const { return measured_; }

private:
    const FontExtent& Extent(int size, bool bold);
    static std::uint64_t Key(char32_t cp, int size, bool bold) {
        return (static_cast<std::uint64_t>(cp) << 24) ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size)) << 1) ^
               (bold ? 1u : 0u);
    }

    AdvanceFn advance_;
    ExtentFn extent_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<std::uint64_t, FontExtent> extents_;
    long measured_ = 0;
};

}  // namespace vl::web
