#pragma once
// PNG files for the window build, read and written with libpng's simplified
// interface. The game's art is PNG only, so the window needs no general image
// library, and its start-up loads none of the codecs one would bring.

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vl::sdl {

class PngFile {
  public:
    // Where decoded copies of large images are kept (beside the save record);
    // empty keeps none. Decoding the 720 x 1280 background was half of the
    // start-up; reading its pixels back is a copy. A copy is used only while
    // the PNG's size and time match, and is written again otherwise.
    static void SetCacheFolder(std::string folder);
    // A texture of the file in the renderer's own 32-bit order (straight
    // alpha, blending on), or nullptr with *error set.
    static SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& path, std::string* error);
    // Writes a 32-bit surface as an RGBA PNG; false with *error set.
    static bool Save(SDL_Surface* surface, const std::string& path, std::string* error);
};

}  // namespace vl::sdl
