/*
 * Loads PNGs into SDL textures and writes surfaces out as PNGs, with an optional store of decoded
 * pixels on disk. LoadTexture asks ReadCached first; on a miss it decodes with libpng and passes
 * large images to WriteCached for the next start. Both ways leave packed rows of 4-byte BGRA
 * pixels, so the upload that follows is the same. A failure in the store is not reported, it only
 * costs a decode. SetCacheFolder has to come before the loads that are to use the store.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vl::sdl {

namespace {

// A local static is made on first use, so the order in which other statics start does not matter.
std::string& CacheFolder() {
    static std::string folder;
    return folder;
}

// Images at least this many pixels are worth a decoded copy on disk.
constexpr std::uint64_t kCacheFromPixels = 512 * 512;

// Written and read as raw memory, so this layout is the file format: 8 + 8 + 8 + 4 + 4 = 32 bytes.
// A change to the fields or to the pixel order needs a new magic, or old copies would still be
// accepted.
struct CacheHeader {
    char magic[8] = {'v', 'l', 'p', 'i', 'x', '0', '0', '1'};
    std::uint64_t sourceSize = 0;
    std::int64_t sourceTime = 0;
    std::uint32_t width = 0, height = 0;
};

// What tells a PNG apart from the one a copy was made of.
bool SourceStamp(const std::string& path, std::uint64_t& size, std::int64_t& time) {
    // The error_code forms report a missing file without throwing. The time is in the file clock's
    // own ticks, fit only for an equality test.
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    const auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    time = static_cast<std::int64_t>(t.time_since_epoch().count());
    return true;
}

// The 2x set's copies are told apart by the set's suffix ("bg_dungeon@2x").
std::string CachePath(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.parent_path().filename().string();
    const std::size_t at = folder.find('@');
    const std::string set = at == std::string::npos ? std::string() : folder.substr(at);
    return CacheFolder() + "/image-cache/" + p.stem().string() + set + ".pixels";
}

bool ReadCached(const std::string& path, std::vector<unsigned char>& pixels, int& w, int& h) {
    std::uint64_t size;
    std::int64_t time;
    if (CacheFolder().empty() || !SourceStamp(path, size, time)) return false;
    std::ifstream in(CachePath(path), std::ios::binary);
    // want is there only for the magic its defaults carry.
    CacheHeader want, got;
    if (!in.read(reinterpret_cast<char*>(&got), sizeof got)) return false;
    // The sides are checked before the buffer is sized, so a damaged header can ask for 16384 x
    // 16384 x 4 bytes, 1 GiB, at most.
    if (std::memcmp(got.magic, want.magic, sizeof got.magic) != 0 || got.sourceSize != size ||
        got.sourceTime != time || got.width == 0 || got.height == 0 || got.width > 16384 || got.height > 16384)
        return false;
    pixels.resize(static_cast<std::size_t>(got.width) * got.height * 4);
    // w and h are set only after a full read. After a short one LoadTexture sizes the buffer anew
    // and decodes.
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()))) return false;
    w = static_cast<int>(got.width);
    h = static_cast<int>(got.height);
    return true;
}

// A copy that cannot be written only costs the next start its decoding.
void WriteCached(const std::string& path, const std::vector<unsigned char>& pixels, int w, int h) {
    CacheHeader head;
    if (CacheFolder().empty() || !SourceStamp(path, head.sourceSize, head.sourceTime)) return;
    head.width = static_cast<std::uint32_t>(w);
    head.height = static_cast<std::uint32_t>(h);
    const std::string file = CachePath(path), tmp = file + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    {
        // Written under a temporary name first, so a process that ends midway leaves no partial
        // copy under the real one. The block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
}

}  // namespace

void PngFile::SetCacheFolder(std::string folder) { CacheFolder() = std::move(folder); }

SDL_Texture* PngFile::LoadTexture(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // The zeroed struct lets png_image_free run even when nothing was read, so all failures can
    // share this path.
    auto fail = [&](const std::string& why) -> SDL_Texture* {
        if (error) *error = why;
        png_image_free(&image);
        return nullptr;
    };
    // BGRA bytes are SDL's ARGB8888 on the little-endian machines we ship to;
    // the texture format follows the byte order either way.
    const Uint32 format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_BGRA8888;
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    if (!ReadCached(path, pixels, w, h)) {
        if (!png_image_begin_read_from_file(&image, path.c_str())) return fail(image.message);
        // Set between the two libpng calls: the first fills in the file's own format, and the
        // second converts to the one named here, so grey or palette files also arrive as 4 bytes a
        // pixel.
        image.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), nullptr))
            return fail(image.message);
        w = static_cast<int>(image.width);
        h = static_cast<int>(image.height);
        // The threshold is 262144 pixels: a 720 x 1280 image has 921600 and gets a copy, a 256 x
        // 256 one is decoded at every load.
        if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) >= kCacheFromPixels)
            WriteCached(path, pixels, w, h);
    }
    const int stride = w * 4;
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return fail(SDL_GetError());
    if (SDL_UpdateTexture(tex, nullptr, pixels.data(), stride) != 0) {
        SDL_DestroyTexture(tex);
        return fail(SDL_GetError());
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

bool PngFile::Save(SDL_Surface* surface, const std::string& path, std::string* error) {
    // The converted copy has the byte order PNG_FORMAT_RGBA expects, whatever the surface's own
    // format, and has to be freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace vl::sdl
