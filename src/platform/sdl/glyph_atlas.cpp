#include "platform/sdl/glyph_atlas.h"

#include <SDL.h>
#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include "platform/log.h"

namespace vl::sdl {

namespace {
constexpr int kPad = 1;  // empty pixels around each glyph so that filtering never bleeds

std::uint64_t Key(bool boldFace, bool synth, int px, char32_t cp) {
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(px) << 21) |
           (static_cast<std::uint64_t>(boldFace) << 32) | (static_cast<std::uint64_t>(synth) << 33);
}
}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, const FontSet& fonts, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {
    if (FT_Init_FreeType(&lib_)) {
        ok_ = false;
        error_ = "FreeType could not start";
        return;
    }
    auto open = [&](const FontFace& f, Face& out) {
        if (FT_New_Face(lib_, f.file.c_str(), f.index, &out.face)) {
            out.face = nullptr;
            ok_ = false;
            error_ = "cannot open font " + f.file + " (face " + std::to_string(f.index) + ")";
        }
    };
    open(fonts.regular, regular_);
    if (!fonts.bold.syntheticBold) open(fonts.bold, bold_);
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    // FT_Done_FreeType releases the faces and their sizes.
    if (lib_) FT_Done_FreeType(lib_);
}

bool GlyphAtlas::Activate(Face& f, int px) {
    if (!f.face) return false;
    auto it = f.sizes.find(px);
    if (it != f.sizes.end()) return FT_Activate_Size(it->second) == 0;
    FT_Size size = nullptr;
    if (FT_New_Size(f.face, &size) || FT_Activate_Size(size) || FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px)))
        return false;
    f.sizes.emplace(px, size);
    return true;
}

GlyphAtlas::LineMetrics GlyphAtlas::Metrics(bool bold, int px) {
    px = std::clamp(px, 1, kMaxPixelSize);
    Face& f = FaceFor(bold);
    if (!Activate(f, px)) return {px * 0.88f, px * 1.2f};
    const FT_Size_Metrics& m = f.face->size->metrics;
    float asc = static_cast<float>(m.ascender) / 64, desc = static_cast<float>(-m.descender) / 64;
    return {asc, asc + desc};
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(bool bold, int px, char32_t cp) {
    px = std::clamp(px, 1, kMaxPixelSize);
    const bool boldFace = bold && bold_.face;
    const bool synth = bold && !bold_.face;
    const std::uint64_t key = Key(boldFace, synth, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    Face& f = boldFace ? bold_ : regular_;
    if (Activate(f, px) && FT_Load_Char(f.face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = f.face->glyph;
        if (synth) FT_GlyphSlot_Embolden(slot);
        g.advance = static_cast<float>(slot->advance.x) / 64;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            ++rasterised_;
            const FT_Bitmap& bm = slot->bitmap;
            g.w = static_cast<int>(bm.width);
            g.h = static_cast<int>(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            if (g.w > 0 && g.h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int page, x, y, rows;
                if (!Place(g.w, g.h, page, x, y, rows)) {
                    // Every page is full: start over. Glyphs already handed out
                    // this frame may show wrong for one frame.
                    Log::Info("glyph atlas full; clearing it");
                    Reset();
                    if (!Place(g.w, g.h, page, x, y, rows)) return glyphs_[key] = g;  // larger than a page
                }
                // The glyph's whole slot goes up, its padding and the rest of
                // the shelf below it transparent: a page is never cleared as a
                // whole (a full page's upload was a quarter of the start-up),
                // and filtering must not read undefined texels beside a glyph.
                const int slotW = std::min(g.w + kPad, pageSize_ - x), slotH = std::min(rows, pageSize_ - y);
                scratch_.assign(static_cast<size_t>(slotW) * slotH * 4, 0);
                for (int r = 0; r < g.h; ++r) {
                    const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
                    std::uint8_t* dst = scratch_.data() + static_cast<size_t>(r) * slotW * 4;
                    for (int c = 0; c < g.w; ++c) {
                        // White in both byte orders the page may have; alpha is byte 3 in each.
                        dst[4 * c + 0] = dst[4 * c + 1] = dst[4 * c + 2] = 255;
                        dst[4 * c + 3] = src[c];
                    }
                }
                SDL_Rect rect{x, y, slotW, slotH};
                SDL_UpdateTexture(pages_[static_cast<size_t>(page)].texture, &rect, scratch_.data(), slotW * 4);
                g.page = page;
                g.x = x;
                g.y = y;
            }
        }
    }
    return glyphs_[key] = g;
}

bool GlyphAtlas::PlaceIn(Page& p, int w, int h, int& x, int& y, int& rows) {
    const int need = w + kPad;
    // Shelf heights are rounded up so that glyphs of one size share shelves.
    const int needH = (h + kPad + 3) / 4 * 4;
    for (Shelf& s : p.shelves) {
        if (s.height >= needH && s.height <= needH + needH / 3 + 4 && s.cursorX + need <= pageSize_) {
            x = s.cursorX;
            y = s.y;
            rows = s.height;
            s.cursorX += need;
            return true;
        }
    }
    if (p.nextY + needH > pageSize_) return false;
    p.shelves.push_back(Shelf{p.nextY, needH, need});
    x = 0;
    y = p.nextY;
    rows = needH;
    p.nextY += needH;
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y, int& rows) {
    if (w + kPad > pageSize_ || h + kPad > pageSize_) return false;
    // Only the newest page has room worth looking for; older ones are closed.
    if (!pages_.empty() && PlaceIn(pages_.back(), w, h, x, y, rows)) {
        page = static_cast<int>(pages_.size()) - 1;
        return true;
    }
    if (static_cast<int>(pages_.size()) >= maxPages_) return false;
    Page p;
    // The renderers' own 32-bit order, so that an upload is a copy and not a
    // conversion. Streaming, not static: SDL's software renderer run-length
    // encodes a static texture, and then every glyph added to the page
    // decodes and encodes the whole page again.
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pageSize_, pageSize_);
    if (!p.texture) return false;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    pages_.push_back(p);
    page = static_cast<int>(pages_.size()) - 1;
    return PlaceIn(pages_.back(), w, h, x, y, rows);
}

void GlyphAtlas::Reset() {
    glyphs_.clear();
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

}  // namespace vl::sdl
