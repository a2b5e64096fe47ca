#pragma once
// Glyphs rasterised once and kept in texture pages. A Chinese font has tens
// of thousands of glyphs, so nothing is prepared ahead: a glyph is drawn into
// a page the first time a label asks for it (keyed by face, pixel size, style
// and code point) and reused from then on.
//
// Pages are white with the coverage in alpha; the renderer tints them with
// vertex colours. When every page is full the atlas starts over (rare: it
// takes thousands of distinct glyphs at large sizes).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_finder.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

namespace vl::sdl {

class GlyphAtlas {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        int x = 0, y = 0, w = 0, h = 0;  // in the page, pixels
        int left = 0;   // bitmap's left edge from the pen position
        int top = 0;    // bitmap's top edge above the baseline
        float advance = 0;
    };
    struct LineMetrics {
        float ascent = 0;  // pixels above the baseline
        float height = 0;  // ascent + descent
    };

    GlyphAtlas(SDL_Renderer* renderer, const FontSet& fonts, int pageSize = 1024, int maxPages = 16);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False when a font file could not be opened; error() says which.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    const Glyph& Get(bool bold, int pixelSize, char32_t cp);
    LineMetrics Metrics(bool bold, int pixelSize);

    SDL_Texture* page(int i) const { return pages_[static_cast<size_t>(i)].texture; }
    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // How many glyphs have been rasterised so far (for tests and the bench).
    long rasterised() const { return rasterised_; }
    size_t cachedGlyphs() const { return glyphs_.size(); }

    static constexpr int kMaxPixelSize = 512;

private:
    struct Face {
        FT_Face face = nullptr;
        bool synthBold = false;
        std::map<int, FT_Size> sizes;
    };
    struct Shelf {
        int y, height, cursorX;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int nextY = 0;  // top of the next shelf
    };
    Face& FaceFor(bool bold) { return bold && bold_.face ? bold_ : regular_; }
    bool Activate(Face& f, int pixelSize);
    // Where a glyph of w x h goes; `rows` is the height of the shelf it is
    // on, all of which its upload fills.
    bool Place(int w, int h, int& page, int& x, int& y, int& rows);
    bool PlaceIn(Page& p, int w, int h, int& x, int& y, int& rows);
    void Reset();

    SDL_Renderer* renderer_;
    int pageSize_, maxPages_;
    bool ok_ = true;
    std::string error_;
    FT_Library lib_ = nullptr;
    Face regular_, bold_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> scratch_;
    long rasterised_ = 0;
};

}  // namespace vl::sdl
