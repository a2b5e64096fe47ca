#include "platform/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

using namespace vl;

namespace {

// A font where a CJK character is as wide as its size, everything else half
// as wide, bold one unit wider; lines are 1.25 x size with the baseline at size.
struct FakeMetrics : GlyphMetrics {
    float Advance(char32_t cp, int size, bool bold) override {
        return (IsCjk(cp) ? size : size / 2.0f) + (bold ? 1 : 0);
    }
    float LineHeight(int size, bool) override { return size * 1.25f; }
    float Ascent(int size, bool) override { return static_cast<float>(size); }
};

std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::u32string s;
        for (const PlacedGlyph& g : line.glyphs) s += g.cp;
        out.push_back(Utf8(s));
    }
    return out;
}

TextStyle Base() { return TextStyle{Color::White(), false, 20}; }

TextLayout Lay(const std::string& markup, float width, TextHAlign h = TextHAlign::Left) {
    FakeMetrics m;
    TextBox box;
    box.width = width;
    box.height = 100;
    box.hAlign = h;
    return LayoutRichText(ParseRichText(markup, Base()), m, box);
}

}  // namespace

TEST(RichTextParse, NestedAndMixedSpans) {
    auto runs = ParseRichText("a<color=#FF0000>红<b>粗<size=40>大</size></b></color>z", Base());
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_EQ(runs[0].style, Base());
    EXPECT_EQ(runs[1].text, U"红");
    EXPECT_EQ(runs[1].style.color, Color(1, 0, 0, 1));
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_EQ(runs[2].text, U"粗");
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.size, 20);
    EXPECT_EQ(runs[3].text, U"大");
    EXPECT_EQ(runs[3].style, (TextStyle{Color(1, 0, 0, 1), true, 40}));
    EXPECT_EQ(runs[4].text, U"z");
    EXPECT_EQ(runs[4].style, Base());
}

TEST(RichTextParse, InnerSpanOfTheSameKindWinsAndTheOuterComesBack) {
    auto runs = ParseRichText("<color=#00FF00>a<color=#0000FF80>b</color>c</color>", Base());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style.color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[1].style.color.b, 1.0f);
    EXPECT_NEAR(runs[1].style.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[2].style.color, Color(0, 1, 0, 1));
}

TEST(RichTextParse, CrossingSpansEachCoverTheirOwnRange) {
    auto runs = ParseRichText("<b>a<size=30>b</b>c</size>", Base());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style, (TextStyle{Color::White(), true, 20}));
    EXPECT_EQ(runs[1].style, (TextStyle{Color::White(), true, 30}));
    EXPECT_EQ(runs[2].style, (TextStyle{Color::White(), false, 30}));
}

TEST(RichTextParse, BadMarkupStaysPlainText) {
    // What the player sees for each: the text with only the working tags removed.
    struct Case {
        const char* in;
        const char* shown;
    } cases[] = {
        {"<b>unclosed", "<b>unclosed"},
        {"stray</b> close", "stray</b> close"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=#F00>x</color>", "<color=#F00>x</color>"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<i>x</i>", "<i>x</i>"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
        {"<b", "<b"},
        {"x<", "x<"},
        {"<b><b>x</b>", "<b>x"},  // the inner one closes, the outer is left over
        {"<size=30><b>x</size></b>", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
    // A leftover opening tag does not style what follows it.
    auto runs = ParseRichText("<b>x", Base());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].style.bold);
}

TEST(RichTextParse, EmptyColourKeepsTheColourInForce) {
    // The game's grade helper writes "<color=>" for grade 0.
    auto runs = ParseRichText("<color=#FF0000>a<color=>b</color></color>", Base());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, U"ab");
    EXPECT_EQ(runs[0].style.color, Color(1, 0, 0, 1));
}

TEST(RichTextLayout, SizesAndBaselinesOfMixedLines) {
    // "吞噬\n<size=25>(-30金币)</size>", the devour button's label.
    FakeMetrics m;
    TextBox box{200, 200, true, 1.0f, TextHAlign::Center, TextVAlign::Middle};
    TextLayout t = LayoutRichText(ParseRichText("吞噬\n<size=40>(-30</size>金币)", Base()), m, box);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_FLOAT_EQ(t.lines[0].width, 40);
    EXPECT_FLOAT_EQ(t.lines[0].height, 25);
    // Second line: "(-30" at 40 (4 x 20) then "金币)" at 20 (20 + 20 + 10).
    EXPECT_FLOAT_EQ(t.lines[1].width, 130);
    EXPECT_FLOAT_EQ(t.lines[1].height, 50);  // the big glyphs set the height
    EXPECT_FLOAT_EQ(t.height, 75);
    EXPECT_FLOAT_EQ(t.width, 130);
    // Centred in the box, both ways; every glyph of a line sits on its baseline.
    EXPECT_FLOAT_EQ(t.lines[0].x, 80);
    EXPECT_FLOAT_EQ(t.lines[1].x, 35);
    EXPECT_FLOAT_EQ(t.lines[0].top, 62.5f);
    EXPECT_FLOAT_EQ(t.lines[0].baseline, 62.5f + 20);
    EXPECT_FLOAT_EQ(t.lines[1].baseline, 62.5f + 25 + 40);
    for (const PlacedGlyph& g : t.lines[1].glyphs) EXPECT_FLOAT_EQ(g.baseline, t.lines[1].baseline);
    EXPECT_FLOAT_EQ(t.lines[1].glyphs[4].x, 35 + 80);  // 金 after four 20-wide glyphs
}

TEST(RichTextLayout, LineSpacingAndEmptyLines) {
    FakeMetrics m;
    TextBox box{500, 0, true, 1.2f, TextHAlign::Left, TextVAlign::Top};
    TextLayout t = LayoutRichText(ParseRichText("a\n\n<size=40>b</size>", Base()), m, box);
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_FLOAT_EQ(t.lines[0].height, 30);
    EXPECT_FLOAT_EQ(t.lines[1].height, 30);  // the empty line keeps its style's height
    EXPECT_TRUE(t.lines[1].glyphs.empty());
    EXPECT_FLOAT_EQ(t.lines[2].top, 60);
    EXPECT_FLOAT_EQ(t.lines[2].height, 60);
}

TEST(RichTextLayout, WrapsChineseBetweenAnyTwoCharacters) {
    TextLayout t = Lay("一二三四五六七", 60);
    EXPECT_EQ(LineTexts(t), (std::vector<std::string>{"一二三", "四五六", "七"}));
    for (const TextLine& line : t.lines) EXPECT_LE(line.width, 60);
}

TEST(RichTextLayout, ChineseLineBreakingRules) {
    struct Case {
        const char* in;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        // 。 may not start a line: 三 goes down with it.
        {"一二三。四", 60, {"一二", "三。四"}},
        {"一二三，！四", 60, {"一二", "三，！", "四"}},
        // （ may not end a line: it goes down with 四.
        {"一二（四）", 60, {"一二", "（四）"}},
        {"一《二》三", 40, {"一", "《二", "》三"}},
        // Latin runs stay whole and break at spaces; spaces at the break vanish.
        {"ab cd ef", 50, {"ab cd", "ef"}},
        {"攻击 up 10", 70, {"攻击 up", "10"}},
        // Latin next to Chinese may break on either side of the Chinese.
        {"abc中def", 40, {"abc", "中", "def"}},
        // A run wider than the line is split by force.
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"（（（（（（", 40, {"（（", "（（", "（（"}},
        // Hard breaks.
        {"一\n二三四", 100, {"一", "二三四"}},
    };
    for (const Case& c : cases) {
        TextLayout t = Lay(c.in, c.width);
        EXPECT_EQ(LineTexts(t), c.lines) << c.in;
        for (const TextLine& line : t.lines) EXPECT_LE(line.width, c.width) << c.in;
    }
}

TEST(RichTextLayout, WrappingFollowsTheWidthsOfStyledRuns) {
    // Bold glyphs are wider: three bold CJK (63) no longer fit in 62.
    EXPECT_EQ(LineTexts(Lay("<b>一二三</b>", 62)), (std::vector<std::string>{"一二", "三"}));
    EXPECT_EQ(LineTexts(Lay("一<size=40>二</size>三", 70)), (std::vector<std::string>{"一二", "三"}));
}

TEST(RichTextLayout, AlignmentUsesTheWidthWithoutTrailingSpaces) {
    TextLayout right = Lay("ab cd", 40, TextHAlign::Right);
    ASSERT_EQ(right.lines.size(), 2u);
    EXPECT_FLOAT_EQ(right.lines[0].width, 20);
    EXPECT_FLOAT_EQ(right.lines[0].x, 20);
    EXPECT_FLOAT_EQ(right.lines[0].glyphs.back().x + right.lines[0].glyphs.back().advance, 40);
    TextLayout centre = Lay("ab", 40, TextHAlign::Center);
    EXPECT_FLOAT_EQ(centre.lines[0].x, 10);
}

TEST(RichTextLayout, NoWrapRunsOnAndEmptyTextHasNoLines) {
    FakeMetrics m;
    TextBox box{30, 30, false, 1.0f, TextHAlign::Center, TextVAlign::Top};
    TextLayout t = LayoutRichText(ParseRichText("一二三四", Base()), m, box);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_FLOAT_EQ(t.lines[0].x, -25);  // centred, spilling on both sides
    EXPECT_TRUE(LayoutRichText(ParseRichText("", Base()), m, box).lines.empty());
    EXPECT_TRUE(LayoutRichText(ParseRichText("<b></b>", Base()), m, box).lines.empty());
}
