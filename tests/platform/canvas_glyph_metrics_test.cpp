#include "platform/web/canvas_glyph_metrics.h"

#include <gtest/gtest.h>

using vl::web::CanvasGlyphMetrics;

// The browser is asked about each glyph, size and weight once; the layout
// asks about every glyph of every label it lays out again.
TEST(CanvasGlyphMetrics, AsksTheBrowserOncePerGlyphSizeAndWeight) {
    int advances = 0, extents = 0;
    CanvasGlyphMetrics m(
        [&](char32_t cp, int size, bool bold) {
            ++advances;
            return static_cast<float>(size) * (cp < 0x80 ? 0.5f : 1.0f) + (bold ? 1 : 0);
        },
        [&](int size, bool) {
            ++extents;
            return CanvasGlyphMetrics::FontExtent{size * 0.9f, size * 0.3f};
        });
    EXPECT_FLOAT_EQ(m.Advance(U'中', 28, false), 28);
    EXPECT_FLOAT_EQ(m.Advance(U'中', 28, true), 29);
    EXPECT_FLOAT_EQ(m.Advance(U'a', 28, false), 14);
    EXPECT_FLOAT_EQ(m.Advance(U'中', 40, false), 40);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(m.Advance(U'中', 28, false), 28);
    EXPECT_EQ(advances, 4);

    EXPECT_FLOAT_EQ(m.Ascent(28, false), 28 * 0.9f);
    EXPECT_FLOAT_EQ(m.LineHeight(28, false), 28 * 1.2f);
    EXPECT_FLOAT_EQ(m.LineHeight(28, true), 28 * 1.2f);
    EXPECT_EQ(extents, 2) << "line height and ascent share one question per size and weight";
    EXPECT_EQ(m.measured(), 6);

    // A whole label laid out twice costs the browser nothing the second time.
    auto runs = vl::ParseRichText("第一行<b>加粗</b>\nabc", vl::TextStyle{});
    vl::TextBox box{300, 100};
    vl::LayoutRichText(runs, m, box);
    const long after = m.measured();
    vl::LayoutRichText(runs, m, box);
    EXPECT_EQ(m.measured(), after);
}
