#pragma once
// Rich text for labels, independent of any backend: the markup (<color=#RRGGBB> or #RRGGBBAA, <b>, <size=N>, nested and crossing
// freely, "\n" line breaks) parsed into styled runs, and the runs laid out in
// lines for a box, with wrapping for Chinese and Latin text.
//
// Markup that does not parse, or an opening tag that is never closed (or a
// closing tag that was never opened), is kept as plain text, so a typo in a
// table shows up on screen instead of eating the rest of the label.
//
// Layout units are whatever the GlyphMetrics answers in (canvas units for the
// game); positions are relative to the top-left corner of the box, y down.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace vl {

struct TextStyle {
    Color color = Color::White();
    bool bold = false;
    int size = 28;
    bool operator==(const TextStyle&) const = default;
};

struct RichRun {
    std::u32string text;  // may hold '\n'
    TextStyle style;
};

// Splits markup into runs of one style each; adjacent runs differ in style.
std::vector<RichRun> ParseRichText(std::string_view markup, const TextStyle& base);

// The markup with the tags that would take effect removed (what a player reads).
std::string StripRichText(std::string_view markup);

// What the layout needs to know of a font. Sizes are font sizes in the same
// units as the answers.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t cp, int size, bool bold) = 0;
    // Distance from one baseline to the next at line spacing 1.
    virtual float LineHeight(int size, bool bold) = 0;
    // Distance from the top of a line to its baseline.
    virtual float Ascent(int size, bool bold) = 0;
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextBox {
    float width = 0, height = 0;
    bool wrap = true;         // false: lines end only at "\n"
    float lineSpacing = 1.0f;  // multiplies each line's height
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

struct PlacedGlyph {
    char32_t cp;
    TextStyle style;
    float x;        // pen position of the glyph's origin
    float baseline;  // y of the line's baseline
    float advance;
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;  // spaces at the line's end dropped
    float x = 0;         // left edge after alignment
    float top = 0;
    float width = 0;
    float height = 0;
    float baseline = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // of the widest line
    float height = 0;  // of all lines together
};

TextLayout LayoutRichText(const std::vector<RichRun>& runs, GlyphMetrics& metrics, const TextBox& box);

// Line-breaking classes, exposed for the tests and for other backends.
bool IsCjk(char32_t cp);            // ideographs, kana, hangul, full-width forms and CJK punctuation
bool IsNoLineStart(char32_t cp);    // closing punctuation: 。，、！？；：）》」』】 ...
bool IsNoLineEnd(char32_t cp);      // opening punctuation: （《「『【 ...

}  // namespace vl
