// The sprites the game draws are all shipped: every hero and monster kind in
// the tables has its own figure, every sprite a layout names is there (with
// its twin at twice the pixels for dense screens), and
// each loads as a transparent PNG of the size the screens are laid out for.
#include <gtest/gtest.h>

#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kRes = VORLUNE_SOURCE_RES_DIR;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a sprite as tightly packed RGBA bytes; null if it does not load.
Surface LoadRgba(const std::string& name, bool* hadAlpha = nullptr, const char* set = "Sprites") {
    Surface raw(IMG_Load((kRes / set / (name + ".png")).c_str()));
    if (!raw) return nullptr;
    if (hadAlpha) *hadAlpha = raw->format->Amask != 0;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const unsigned char* Px(const SDL_Surface* s, int x, int y) {
    return static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
}

std::vector<int> Ids(const std::string& table) {
    std::ifstream in(kRes / "Qorin/JsonCfg" / table);
    std::vector<int> ids;
    for (const auto& row : nlohmann::json::parse(in)) ids.push_back(row.at("Id").get<int>());
    return ids;
}

std::vector<std::string> FigureNames() {
    std::vector<std::string> names;
    for (int id : Ids("Hero.json")) names.push_back("hero_" + std::to_string(id));
    for (int id : Ids("Monster.json")) names.push_back("monster_" + std::to_string(id));
    return names;
}

// Every "sprite" a shipped layout asks for.
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty())
                out.insert(it->get<std::string>());
            CollectSprites(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectSprites(e, out);
    }
}

class Sprites : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(Sprites, NamedSpritesLoadAtTheirSizeWithAlpha) {
    std::map<std::string, std::pair<int, int>> sized;
    for (const std::string& n : FigureNames()) sized[n] = {256, 256};
    for (const char* n : {"icon_diamond", "icon_gold", "icon_star", "icon_setting", "icon_back", "icon_close",
                          "icon_lock", "icon_heart", "icon_sword", "icon_shield"})
        sized[n] = {96, 96};
    sized["bg_dungeon"] = {720, 1280};
    sized["floor_ledge"] = {720, 160};
    sized["eat_effect"] = {256, 256};

    for (const auto& [name, size] : sized) {
        bool alpha = false;
        Surface s = LoadRgba(name, &alpha);
        ASSERT_TRUE(s) << name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, size.first) << name;
        EXPECT_EQ(s->h, size.second) << name;
        EXPECT_TRUE(alpha) << name << " has no alpha channel";
    }

    std::set<std::string> fromLayouts;
    for (const auto& f : fs::recursive_directory_iterator(kRes / "Qorin/Prefab"))
        if (f.path().extension() == ".json") {
            std::ifstream in(f.path());
            CollectSprites(nlohmann::json::parse(in, nullptr, false), fromLayouts);
        }
    for (const std::string& name : fromLayouts) EXPECT_TRUE(LoadRgba(name)) << "a layout names missing sprite " << name;
}

// Every sprite has its twin in the 2x set, at exactly twice the size, and it
// is the same picture: averaged down 2x2 it matches the 1x one pixel by pixel
// (a shifted outline, a shadow drawn at the wrong scale or another figure
// would not), and it is sharper than the 1x one enlarged.
TEST_F(Sprites, EverySpriteHasItsTwiceTwin) {
    std::set<std::string> ones, twos;
    for (const auto& f : fs::directory_iterator(kRes / "Sprites")) ones.insert(f.path().stem().string());
    for (const auto& f : fs::directory_iterator(kRes / "Sprites@2x")) twos.insert(f.path().stem().string());
    EXPECT_EQ(ones, twos);
    for (const std::string& name : ones) {
        Surface a = LoadRgba(name), b = LoadRgba(name, nullptr, "Sprites@2x");
        ASSERT_TRUE(a && b) << name;
        ASSERT_EQ(b->w, a->w * 2) << name;
        ASSERT_EQ(b->h, a->h * 2) << name;
        double diff = 0, weight = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const unsigned char* p = Px(a.get(), x, y);
                for (int k = 0; k < 4; ++k) {
                    // Colour counts where the pixel shows; alpha everywhere.
                    const double w = k == 3 ? 1 : p[3] / 255.0;
                    double q = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) q += Px(b.get(), 2 * x + dx, 2 * y + dy)[k];
                    diff += w * std::abs(q / 4 - p[k]);
                    weight += w;
                }
            }
        EXPECT_LT(diff / weight, 6) << name << "'s twin is another picture";
        // Sharp edges: a step one pixel wide at either size gives the twin
        // twice the 1x picture's squared steps (it has twice the rows); an
        // enlarged copy spreads each step over two pixels and gives as many.
        auto steps = [](const SDL_Surface* s) {
            double e = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 1; x < s->w; ++x)
                    for (int k = 0; k < 4; ++k) {
                        const double d = Px(s, x, y)[k] - Px(s, x - 1, y)[k];
                        e += d * d;
                    }
            return e;
        };
        EXPECT_GT(steps(b.get()), 1.5 * steps(a.get())) << name << "'s twin is soft, an enlarged copy";
    }
}

// A figure is a shape on a clear stage, not a box and not an empty file:
// corners transparent, a fair part of the stage covered.
TEST_F(Sprites, FiguresAreShapesOnAClearStage) {
    for (const std::string& name : FigureNames()) {
        Surface s = LoadRgba(name);
        ASSERT_TRUE(s) << name;
        for (auto [x, y] : {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}})
            EXPECT_EQ(Px(s.get(), x, y)[3], 0) << name << " corner " << x << "," << y;
        int solid = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) solid += Px(s.get(), x, y)[3] > 128;
        const double cover = static_cast<double>(solid) / (s->w * s->h);
        EXPECT_GT(cover, 0.08) << name << " is nearly empty";
        EXPECT_LT(cover, 0.8) << name << " fills its stage like a box";
    }
}

// Each kind is its own figure: any two differ over a good part of the stage.
TEST_F(Sprites, NoTwoFiguresAlike) {
    const std::vector<std::string> names = FigureNames();
    std::vector<Surface> pics;
    for (const std::string& n : names) {
        pics.push_back(LoadRgba(n));
        ASSERT_TRUE(pics.back()) << n;
    }
    for (size_t i = 0; i < pics.size(); ++i)
        for (size_t j = i + 1; j < pics.size(); ++j) {
            const SDL_Surface *a = pics[i].get(), *b = pics[j].get();
            ASSERT_TRUE(a->w == b->w && a->h == b->h);
            int differing = 0;
            for (int y = 0; y < a->h; ++y)
                for (int x = 0; x < a->w; ++x) {
                    const unsigned char *p = Px(a, x, y), *q = Px(b, x, y);
                    int d = 0;
                    for (int k = 0; k < 4; ++k) d += std::abs(p[k] - q[k]);
                    differing += d > 60;
                }
            EXPECT_GT(differing, a->w * a->h / 20) << names[i] << " and " << names[j] << " look the same";
        }
}

}  // namespace

#endif
