/*
 * Exercises the glyph cache against a software renderer and the fonts found on the machine.
 * Counters show when a glyph is drawn anew and when it comes from the cache, and the places of the
 * glyphs show how pages are packed. The last test uses small pages and a limit of two, so that the
 * atlas runs full and has to drop glyphs.
 */
#include "platform/sdl/glyph_atlas.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <vector>

#include "platform/sdl/font_finder.h"

using namespace vl::sdl;

namespace {

struct AtlasFixture : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    const FontSet* fonts = nullptr;
    void SetUp() override {
        std::string err;
        const auto& found = FontFinder::Default(&err);
        ASSERT_TRUE(found) << err;
        // The pointer is used after SetUp returns, so the object Default refers to has to outlive
        // the test.
        fonts = &*found;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    // GoogleTest calls this even when an ASSERT ended SetUp early, hence the null checks. The
    // renderer goes first because it draws into the surface.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Edges that only touch do not count: a glyph at x 0 with width 10 and one at x 10 are apart, as
// 10 < 10 is false.
bool Overlap(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b) {
    return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST_F(AtlasFixture, RasterisesEachGlyphOnceByFaceSizeAndStyle) {
    GlyphAtlas atlas(renderer, *fonts);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const GlyphAtlas::Glyph first = atlas.Get(false, 32, U'骨');
    EXPECT_EQ(atlas.rasterised(), 1);
    for (int i = 0; i < 100; ++i) atlas.Get(false, 32, U'骨');
    EXPECT_EQ(atlas.rasterised(), 1);
    const GlyphAtlas::Glyph again = atlas.Get(false, 32, U'骨');
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    atlas.Get(true, 32, U'骨');
    atlas.Get(false, 33, U'骨');
    atlas.Get(false, 32, U'直');
    // One each for the regular glyph at 32, the bold one, size 33 and the second character.
    EXPECT_EQ(atlas.rasterised(), 4);
    EXPECT_EQ(atlas.cachedGlyphs(), 4u);
}

TEST_F(AtlasFixture, MetricsFitTheFont) {
    GlyphAtlas atlas(renderer, *fonts);
    const auto& g = atlas.Get(false, 40, U'中');
    EXPECT_NEAR(g.advance, 40, 1);  // CJK glyphs are one em wide
    EXPECT_GT(g.w, 20);
    EXPECT_GT(g.top, 20);
    EXPECT_EQ(atlas.Get(false, 40, U' ').page, -1);
    EXPECT_GT(atlas.Get(false, 40, U' ').advance, 5);
    auto m = atlas.Metrics(false, 40);
    EXPECT_GT(m.ascent, 30);
    EXPECT_GT(m.height, m.ascent);
}

TEST_F(AtlasFixture, FillsPagesWithoutOverlapAndStartsOverWhenFull) {
    GlyphAtlas atlas(renderer, *fonts, 256, 2);
    std::vector<GlyphAtlas::Glyph> seen;
    char32_t cp = 0x4E00;
    // The bound of 400 characters ends the loop if a second page never opens.
    while (atlas.pageCount() < 2 && cp < 0x4E00 + 400) {
        seen.push_back(atlas.Get(false, 30, cp++));
        const auto& g = seen.back();
        ASSERT_GE(g.page, 0);
        ASSERT_LE(g.x + g.w, 256);
        ASSERT_LE(g.y + g.h, 256);
    }
    ASSERT_EQ(atlas.pageCount(), 2);
    // The loop stopped at the first glyph that opened page two, so the copied places are all in
    // use together and can be compared pair by pair.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) ASSERT_FALSE(Overlap(seen[i], seen[j])) << i << " " << j;
    // Keep asking for new glyphs well past what two pages hold.
    for (int i = 0; i < 400; ++i) {
        const auto& g = atlas.Get(false, 30, cp++);
        ASSERT_GE(g.page, 0);
        ASSERT_LT(g.page, atlas.pageCount());
    }
    EXPECT_LE(atlas.pageCount(), 2);
    // Every character asked for is different, so without dropping any the cache would hold exactly
    // this sum.
    EXPECT_LT(atlas.cachedGlyphs(), 400u + seen.size());
}
