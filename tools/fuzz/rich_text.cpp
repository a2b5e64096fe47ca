// Label markup. Four bytes set up the box and the base style (width, wrap,
// alignment, size, bold, line spacing); the rest is the markup, parsed into
// runs and laid out with made-up font metrics. Besides crashes and hangs the
// target checks what the layout promises: no character is lost except spaces
// at a line break and line breaks themselves, order is kept, a wrapped line
// is no wider than the box unless it holds a single glyph, and every
// position is a finite number.

#include "platform/rich_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace {

// CJK as wide as the size, the rest half of it, bold one unit wider;
// combining marks take no room.
class Metrics : public vl::GlyphMetrics {
  public:
    float Advance(char32_t cp, int size, bool bold) override {
        if (cp >= 0x300 && cp <= 0x36F) return 0;
        return (vl::IsCjk(cp) ? size : size / 2.0f) + (bold ? 1 : 0);
    }
    float LineHeight(int size, bool) override { return size * 1.25f; }
    float Ascent(int size, bool) override { return static_cast<float>(size); }
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    vl::TextBox box;
    box.width = data[0] * 4.0f;
    box.height = 200;
    box.wrap = data[1] & 1;
    box.hAlign = static_cast<vl::TextHAlign>((data[1] >> 1 & 3) % 3);
    box.vAlign = static_cast<vl::TextVAlign>((data[1] >> 3 & 3) % 3);
    vl::TextStyle base;
    base.bold = data[1] & 32;
    base.size = data[2] % 65;
    box.lineSpacing = data[3] / 32.0f;
    const std::string_view markup(reinterpret_cast<const char*>(data) + 4, size - 4);

    std::vector<vl::RichRun> runs = vl::ParseRichText(markup, base);
    std::u32string text;
    for (size_t i = 0; i < runs.size(); ++i) {
        fuzz::Check(!runs[i].text.empty(), "an empty run");
        fuzz::Check(i == 0 || !(runs[i].style == runs[i - 1].style),
                    "two neighbouring runs of one style");
        for (char32_t c : runs[i].text)
            fuzz::Check(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "an invalid code point");
        text += runs[i].text;
    }
    vl::StripRichText(markup);

    Metrics metrics;
    vl::TextLayout layout = vl::LayoutRichText(runs, metrics, box);
    const float limit = box.width + 0.01f;
    size_t at = 0;  // how far into `text` the glyphs have come
    size_t breaks = 0;
    for (char32_t c : text) breaks += c == U'\n';
    fuzz::Check(runs.empty() ? layout.lines.empty() : layout.lines.size() >= breaks + 1,
                "fewer lines than paragraphs");
    for (const vl::TextLine& line : layout.lines) {
        fuzz::Check(std::isfinite(line.x) && std::isfinite(line.top) && std::isfinite(line.width) &&
                        std::isfinite(line.height) && std::isfinite(line.baseline),
                    "a line position that is not a number");
        if (box.wrap && box.width > 0)
            fuzz::Check(line.width <= limit || line.glyphs.size() == 1,
                        "a wrapped line wider than its box");
        for (const vl::PlacedGlyph& g : line.glyphs) {
            fuzz::Check(std::isfinite(g.x) && std::isfinite(g.baseline), "a glyph off the map");
            // Skip what a layout may drop: spaces at a break and the breaks.
            while (at < text.size() && text[at] != g.cp &&
                   (IsBlank(text[at]) || text[at] == U'\n' || text[at] == U'\r'))
                ++at;
            fuzz::Check(at < text.size() && text[at] == g.cp, "a character lost or moved");
            ++at;
        }
    }
    for (; at < text.size(); ++at)
        fuzz::Check(IsBlank(text[at]) || text[at] == U'\n' || text[at] == U'\r',
                    "a character lost at the end");
    return 0;
}
