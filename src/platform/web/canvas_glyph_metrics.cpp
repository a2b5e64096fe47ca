/*
 * Answers glyph questions from two hash maps under packed keys, calling the injected measuring
 * functions only on a miss. Entries stay for the object's lifetime. LineHeight and Ascent share
 * one extent entry.
 */
#include "platform/web/canvas_glyph_metrics.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/web/canvas_bridge.h"
#endif

namespace vl::web {

CanvasGlyphMetrics::CanvasGlyphMetrics(AdvanceFn advance, ExtentFn extent)
    : advance_(std::move(advance)), extent_(std::move(extent)) {}

#ifdef __EMSCRIPTEN__
CanvasGlyphMetrics& CanvasGlyphMetrics::Browser() {
    static CanvasGlyphMetrics m(
        [](char32_t cp, int size, bool bold) { return vl_text_advance(static_cast<int>(cp), size, bold ? 1 : 0); },
        [](int size, bool bold) {
            FontExtent e;
            vl_text_extent(size, bold ? 1 : 0, &e.ascent, &e.descent);
            return e;
        });
    return m;
}
#endif

float CanvasGlyphMetrics::Advance(char32_t cp, int size, bool bold) {
    // The insert doubles as the lookup, and `added` marks the miss, so a measured width of 0 still
    // counts as cached.
    auto [it, added] = advances_.try_emplace(Key(cp, size, bold), 0.0f);
    if (added) {
        ++measured_;
        it->second = advance_(cp, size, bold);
    }
    return it->second;
}

const CanvasGlyphMetrics::FontExtent& CanvasGlyphMetrics::Extent(int size, bool bold) {
    // An extent depends on size and weight alone, so code point 0 fills the key: size 20 bold
    // gives 40 ^ 1 = 41.
    auto [it, added] = extents_.try_emplace(Key(0, size, bold));
    if (added) {
        ++measured_;
        it->second = extent_(size, bold);
    }
    return it->second;
}

float CanvasGlyphMetrics::LineHeight(int size, bool bold) {
    const FontExtent& e = Extent(size, bold);
    return e.ascent + e.descent;
}

float CanvasGlyphMetrics::Ascent(int size, bool bold) {
    return Extent(size, bold).ascent;
}

}  // namespace vl::web
