// The window's PNG loader and its decoded copies of large images: a copy is
// used only while it matches the PNG, and a damaged or stale one is made again.
#include "platform/sdl/png_file.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <chrono>

#include "support/temp_dir.h"

namespace {

// A 600 x 600 PNG of one colour: large enough to be kept decoded.
void WritePng(const std::string& path, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 600, 600, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    std::string why;
    ASSERT_TRUE(vl::sdl::PngFile::Save(s, path, &why)) << why;
    SDL_FreeSurface(s);
}

// The colour the loaded texture draws at its middle.
SDL_Color Loaded(const std::string& path) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    std::string why;
    SDL_Texture* tex = vl::sdl::PngFile::LoadTexture(r, path, &why);
    EXPECT_NE(tex, nullptr) << why;
    SDL_Color c{0, 0, 0, 0};
    if (tex) {
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderPresent(r);
        const auto* px = static_cast<const Uint8*>(target->pixels) + 4 * target->pitch + 16;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(px), target->format, &c.r, &c.g, &c.b, &c.a);
        SDL_DestroyTexture(tex);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return c;
}

TEST(PngFile, ADecodedCopyIsUsedWhileItMatchesAndMadeAgainWhenStaleOrDamaged) {
    TempDir dir;
    const std::string png = dir / "bg.png", copy = dir / "image-cache/bg.pixels";
    vl::sdl::PngFile::SetCacheFolder(dir.path());
    WritePng(png, 200, 40, 10);

    EXPECT_EQ(Loaded(png).r, 200);
    ASSERT_TRUE(std::filesystem::exists(copy));
    const auto full = std::filesystem::file_size(copy);
    EXPECT_EQ(Loaded(png).r, 200) << "from the copy";

    // A copy cut short (a full disk, a kill while writing) is not trusted.
    std::filesystem::resize_file(copy, full / 2);
    EXPECT_EQ(Loaded(png).r, 200);
    EXPECT_EQ(std::filesystem::file_size(copy), full);

    // A new PNG in place of the old: its size or time no longer match (the
    // time is moved on by hand, as a coarse clock may not have).
    const auto before = std::filesystem::last_write_time(png);
    WritePng(png, 10, 180, 30);
    std::filesystem::last_write_time(png, before + std::chrono::seconds(1));
    const SDL_Color now = Loaded(png);
    EXPECT_EQ(now.r, 10);
    EXPECT_EQ(now.g, 180);

    EXPECT_EQ(vl::sdl::PngFile::LoadTexture(nullptr, dir / "missing.png", nullptr), nullptr);
    vl::sdl::PngFile::SetCacheFolder("");
}

}  // namespace
